// Nodes that cover the window: the scene, the plain layer and the coloured layer.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    Layer();
};

/// The root of what the director shows.
class Scene : public Layer {
public:
    /// A scene that holds nothing but `content`.
    static Scene* holding(Node* content);
};

class ColorLayer : public Layer {
public:
    /// The colour's alpha becomes the layer's opacity.
    explicit ColorLayer(Color color);

protected:
    void draw(Renderer& renderer, const Affine& transform, Color tint) override;
};

} // namespace engine
