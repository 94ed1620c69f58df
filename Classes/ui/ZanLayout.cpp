/*
 * Fits a portrait design to the window by keeping one side at its design length and stretching the
 * other, then places nodes on a three by three grid of window points.
 */
#include "Classes/ui/ZanLayout.h"

namespace game {

void ZanLayout::ZanLayoutInit() {
    constexpr Size kPortrait{640, 960};
    const Size window = Director::instance().winSize();
    const float ratio = window.width / window.height;
    // A 720 x 1440 window has ratio 0.5, below 0.67, so the width stays 640, the height becomes
    // 1280 and the scales are 1 and 1.33.
    const bool isWider = ratio > kPortrait.width / kPortrait.height;
    ZAN_DEFAULT_W = isWider ? ratio * kPortrait.height : kPortrait.width;
    ZAN_DEFAULT_H = isWider ? kPortrait.height : window.height / window.width * kPortrait.width;
    ZAN_SCALE_X = ZAN_DEFAULT_W / kPortrait.width;
    ZAN_SCALE_Y = ZAN_DEFAULT_H / kPortrait.height;
}

// The reference is needed: it names the global that ZanLayoutInit fills, so the return reads the
// new value.
float ZanLayout::computed(const float& scale) {
    if (std::abs(scale) <= 0.01f) ZanLayoutInit();
    return scale;
}

Vec2 ZanLayout::ZanGetScreenPoint(const Vec2& offset, ZanAlignment alignment) {
    const auto [row, column] = std::div(alignment, 3);
    return ZanGetCenterXY() * Vec2{static_cast<float>(column), static_cast<float>(row)} + offset;
}

void ZanLayout::setRelativePos(Node* node, const Vec2& offset, ZanAlignment alignment, EZanScale scaling) {
    node->setPosition(ZanGetScreenPoint(offset, alignment));
    if (scaling == EZanScale_X || scaling == EZanScale_Both) node->setScaleX(ZAN_SCALE_X);
    if (scaling == EZanScale_Y || scaling == EZanScale_Both) node->setScaleY(ZAN_SCALE_Y);
}

} // namespace game
