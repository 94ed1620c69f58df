/*
 * Copies a picture into a texture, erases discs from it, and counts the pixels that are not fully
 * transparent.
 */
#include "Classes/stations/DirtLayer.h"

namespace game {

DirtLayer::DirtLayer(Sprite& dirt, float wipeRadius)
    : RenderTexture(dirt.contentSize()), eraser(Disc::eraser(wipeRadius)) {
    dirt.setAnchor({});
    paint(dirt);
}

void DirtLayer::wipeAt(Vec2 world) {
    eraser->setPosition(convertToLocal(world));
    paint(*eraser);
}

double DirtLayer::dirtyShare() const {
    const Image image = snapshot();
    // Without pixels there is nothing to divide by, and the layer counts as clean.
    if (image.empty()) return 0;
    const auto dirty = std::ranges::count_if(image.pixels, [](Color pixel) { return pixel.a != 0; });
    return static_cast<double>(dirty) / static_cast<double>(image.pixels.size());
}

} // namespace game
