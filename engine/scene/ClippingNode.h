// Shows its children only inside, or only outside, the rectangle of a stencil node.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    /// The stencil is placed like a child but is not drawn.
    void setStencil(Node* stencil) { stencil_ = stencil; }
    void setInverted(bool inverted) { inverted_ = inverted; }

protected:
    void drawWithChildren(Renderer& renderer, const Affine& transform, float parentOpacity) override;

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
};

} // namespace engine
