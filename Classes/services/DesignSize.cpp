#include "Classes/services/DesignSize.h"

namespace game {

Size chooseDesignSize(Size framePixels) {
    const float ratio = framePixels.width / framePixels.height;
    const Size design = ratio > kArtSize.width / kArtSize.height
                            ? Size{ratio * kArtSize.height, kArtSize.height}
                            : Size{kArtSize.width, framePixels.height / framePixels.width * kArtSize.width};
    GAME_DEFAULT_W = design.width;
    GAME_DEFAULT_H = design.height;
    GAME_SCALE_X = design.width / kArtSize.width;
    GAME_SCALE_Y = design.height / kArtSize.height;
    GAME_DESTINY_X = framePixels.width / design.width;
    GAME_DESTINY_Y = framePixels.height / design.height;
    return design;
}

} // namespace game
