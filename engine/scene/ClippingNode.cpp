/*
 * Draws the children once within the stencil's pixel box or, when inverted, once in each of four
 * bands around it. Every pass sets its own clip and is skipped when that clip is empty.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

void ClippingNode::drawWithChildren(Renderer& renderer, const Affine& transform, float parentOpacity) {
    const auto drawWithin = [&](const Rect& pixels) {
        const Renderer::Clip clip(renderer, pixels);
        if (!clip.empty()) Node::drawWithChildren(renderer, transform, parentOpacity);
    };
    const Rect hole = transform.apply(stencil_ ? stencil_->boundingBox() : Rect{});
    if (!inverted_) return drawWithin(hole);

    const Rect all = renderer.clipRect();
    // Two full-width bands, then the pieces left and right of the hole.
    drawWithin(Rect::between(all.origin, {all.right(), hole.bottom()}));
    drawWithin(Rect::between({all.left(), hole.top()}, {all.right(), all.top()}));
    drawWithin(Rect::between({all.left(), hole.bottom()}, {hole.left(), hole.top()}));
    drawWithin(Rect::between({hole.right(), hole.bottom()}, {all.right(), hole.top()}));
}

} // namespace engine
