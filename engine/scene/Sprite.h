// A node that shows a picture, once or tiled.
#pragma once

#include "engine/render/Picture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite() { setAnchor(kCentered); }
    /// `name` is a picture file or a sprite frame.
    explicit Sprite(const std::string& name);

    const Picture& picture() const { return picture_; }
    /// The sprite takes the picture's size.
    void setPicture(Picture picture);
    /// Fills the content size with copies of the picture instead of stretching it.
    void setTiled(bool tiled) { tiled_ = tiled; }

protected:
    void draw(Renderer& renderer, const Affine& transform, Color tint) override;
    Node* cloneSelf() const override;

private:
    Picture picture_;
    bool tiled_ = false;
};

} // namespace engine
