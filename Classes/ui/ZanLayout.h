// Places nodes relative to the window for a portrait design of 640 x 960. The game's own screens
// are landscape and use GTools.
#pragma once

#include "Classes/Prelude.h"

namespace game {

inline float ZAN_DEFAULT_W = 640;
inline float ZAN_DEFAULT_H = 1280;
inline float ZAN_SCALE_X = 0;
inline float ZAN_SCALE_Y = 0;

enum ZanAlignment : int {
    ZAN_BOTTOM_LEFT,
    ZAN_BOTTOM,
    ZAN_BOTTOM_RIGHT,
    ZAN_LEFT,
    ZAN_CENTER,
    ZAN_RIGHT,
    ZAN_TOP_LEFT,
    ZAN_TOP,
    ZAN_TOP_RIGHT,
};

enum EZanScale : int { EZanScale_None = 0, EZanScale_X = 1, EZanScale_Y = 2, EZanScale_Both = 3 };

class ZanLayout {
public:
    static void ZanLayoutInit();
    static float ZanGetScaleX() { return computed(ZAN_SCALE_X); }
    static float ZanGetScaleY() { return computed(ZAN_SCALE_Y); }

    static Vec2 ZanGetCenterXY() { return Director::instance().winSize().center(); }
    static float ZanGetCenterX() { return ZanGetCenterXY().x; }
    static float ZanGetCenterY() { return ZanGetCenterXY().y; }

    static Vec2 ZanGetScreenPoint(const Vec2& offset, ZanAlignment alignment);
    static Vec2 ZanGetScreenPoint(float x, float y, ZanAlignment alignment) {
        return ZanGetScreenPoint({x, y}, alignment);
    }
    /// Uses the scales as they are, computed or not.
    static void setRelativePos(Node* node, const Vec2& offset, ZanAlignment alignment, EZanScale scaling);
    static void setRelativePos(Node* node, float x, float y, ZanAlignment alignment, EZanScale scaling) {
        setRelativePos(node, {x, y}, alignment, scaling);
    }

private:
    static float computed(const float& scale);
};

} // namespace game
