/*
 * Sizes layers to the director's world as it is when they are built; a later design size does not
 * reach them.
 */
#include "engine/scene/Layer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() { setContentSize(Director::instance().winSize()); }

Scene* Scene::holding(Node* content) {
    auto* scene = make<Scene>();
    scene->addChild(content);
    return scene;
}

// Kept as opacity, the alpha also fades the layer's children.
ColorLayer::ColorLayer(Color color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const Affine& transform, Color tint) {
    renderer.fillRect(transform, {{}, contentSize()}, tint);
}

} // namespace engine
