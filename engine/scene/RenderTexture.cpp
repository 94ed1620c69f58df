/*
 * Draws nodes into a texture that the sprite itself shows, and reads its pixels back; without a
 * renderer, painting does nothing and a snapshot is empty.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/scene/Director.h"

namespace engine {

RenderTexture::RenderTexture(Size size, float density) : density_(density) {
    // Whole pixels only, and the shown size follows them: 33 units at density 1.5 become 49
    // pixels, shown as 32.67 units.
    const Size pixels{std::floor(size.width * density), std::floor(size.height * density)};
    target_ = make<Texture>(pixels);
    setPicture(Picture::whole(target_, {pixels.width / density, pixels.height / density}));
}

void RenderTexture::paint(Node& node) {
    Renderer* renderer = Director::instance().renderer();
    if (!renderer) return;
    const Renderer::Target target(*renderer, *target_);
    // Turns y over: 0 lands on the texture's height, larger values nearer to 0.
    node.visit(*renderer, {density_, 0, 0, -density_, 0, target_->size().height});
}

Image RenderTexture::snapshot() const {
    Renderer* renderer = Director::instance().renderer();
    if (!renderer) return {};
    const Renderer::Target target(*renderer, *target_);
    return renderer->readPixels();
}

void Disc::draw(Renderer& renderer, const Affine& transform, Color tint) {
    renderer.fillCircle(transform, radius_, tint, blend_);
}

} // namespace engine
