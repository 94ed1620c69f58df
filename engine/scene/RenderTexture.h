// A picture that the game draws into and reads back, shown like a sprite, and the disc that erases it.
#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"

namespace engine {

class RenderTexture : public Sprite {
public:
    /// Starts transparent. `density` is pixels per design unit.
    explicit RenderTexture(Size size, float density = 1);

    /// Draws `node` and its children over what is there, placed as if they were children of this node.
    void paint(Node& node);
    Image snapshot() const;

private:
    RefPtr<Texture> target_;
    float density_;
};

/// A filled circle around the node's position.
class Disc : public Node {
public:
    Disc(float radius, Color color, Blend blend = Blend::Normal) : radius_(radius), blend_(blend) { setColor(color); }

    static Disc* eraser(float radius) { return make<Disc>(radius, kTransparent, Blend::Replace); }

protected:
    void draw(Renderer& renderer, const Affine& transform, Color tint) override;

private:
    float radius_;
    Blend blend_;
};

} // namespace engine
