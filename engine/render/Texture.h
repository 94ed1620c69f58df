// Pixels on the graphics card. They are decoded and uploaded when first needed, so a run that
// draws nothing pays nothing for them. Those of a file may be let go while nothing draws them, and
// come back the same way.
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
    bool isOnCard() const { return handle_ != nullptr; }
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
    static constexpr long kNotDrawnYet = -1;
    long lastDrawn_ = kNotDrawnYet; ///< The renderer's frame.
    Renderer* owner_ = nullptr;
    SDL_Texture* handle_ = nullptr;
};

} // namespace engine
