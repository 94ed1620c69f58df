// Pixels on the graphics card. They are decoded and uploaded when first needed, so a run that
// draws nothing pays nothing for them.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

struct SDL_Texture;

namespace engine {

class Renderer;

class Texture : public Ref {
public:
    /// Of a picture file whose pixel size is known.
    Texture(std::string file, Size size) : file_(std::move(file)), size_(size) {}
    explicit Texture(Image image) : size_(image.size()), pending_(std::move(image)) {}
    /// To draw into.
    explicit Texture(Size size) : size_(size), isTarget_(true) {}
    ~Texture() override;

    Size size() const { return size_; }
    /// Takes the nearest pixel instead of blending neighbours.
    void setSharp(bool sharp);

private:
    friend class Renderer;

    std::string file_;
    Size size_;
    Image pending_;
    bool isTarget_ = false;
    bool sharp_ = false;
    bool broken_ = false;
    Renderer* owner_ = nullptr;
    SDL_Texture* handle_ = nullptr;
};

} // namespace engine
