/*
 * Shows one picture at the node's content size, which setPicture resets to the picture's own, so a
 * different size must be set afterwards.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/PictureCache.h"

namespace engine {

Sprite::Sprite(const std::string& name) : Sprite() { setPicture(PictureCache::instance().picture(name)); }

void Sprite::setPicture(Picture picture) {
    picture_ = std::move(picture);
    setContentSize(picture_.size());
}

void Sprite::draw(Renderer& renderer, const Affine& transform, Color tint) {
    if (tiled_) {
        picture_.drawTiled(renderer, transform, contentSize(), tint);
    } else {
        picture_.draw(renderer, transform, contentSize(), tint);
    }
}

Node* Sprite::cloneSelf() const {
    auto* copy = make<Sprite>();
    // Bypasses setPicture, so the content size is not touched here.
    copy->picture_ = picture_;
    copy->tiled_ = tiled_;
    return copy;
}

} // namespace engine
