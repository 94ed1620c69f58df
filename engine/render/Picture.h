// A named piece of a texture, measured in design units whatever its density.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Where a picture lies. The bake trims its transparent margins away.
struct PictureRegion {
    Size size;
    Rect trimmed;     ///< The part of `size` that has pixels.
    Rect source;      ///< Those pixels in the texture, rows from the top.
    float border = 0; ///< Above 0, a rim this wide keeps its shape when the picture is stretched.
};

class Picture {
public:
    Picture() = default;
    Picture(Texture* texture, const PictureRegion& region, std::string name = {})
        : texture_(texture), region_(region), name_(std::move(name)) {}
    static Picture whole(Texture* texture, Size size, std::string name = {}) {
        return {texture, {size, {{}, size}, {{}, texture->size()}}, std::move(name)};
    }

    explicit operator bool() const { return texture_ != nullptr; }
    const std::string& name() const { return name_; }
    Size size() const { return region_.size; }
    Texture* texture() const { return texture_; }

    /// Stretches the picture over `size`.
    void draw(Renderer& renderer, const Affine& transform, Size size, Color tint) const;
    void drawTiled(Renderer& renderer, const Affine& transform, Size size, Color tint) const;
    /// Stretches `part` of the picture over `area`.
    void drawPart(Renderer& renderer, const Affine& transform, const Rect& part, const Rect& area, Color tint) const;

private:
    RefPtr<Texture> texture_;
    PictureRegion region_;
    std::string name_;
};

} // namespace engine
