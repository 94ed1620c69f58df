/*
 * Picks the design size for a window and publishes the scales that layout and pixel conversion
 * use.
 */
#include "Classes/services/DesignSize.h"

namespace game {

Size chooseDesignSize(Size framePixels) {
    const float frameRatio = framePixels.width / framePixels.height;
    const Size shape = frameRatio < kSquarestShape.width / kSquarestShape.height ? kSquarestShape
                       : frameRatio > kWidestShape.width / kWidestShape.height   ? kWidestShape
                                                                                 : framePixels;
    // A shape wider than 3:2 keeps the art's height: 1920 x 1080 gives about 1138 x 640. A squarer
    // one keeps the width: 1024 x 768 gives 960 x 720.
    const float ratio = shape.width / shape.height;
    const Size design = ratio > kArtSize.width / kArtSize.height
                            ? Size{ratio * kArtSize.height, kArtSize.height}
                            : Size{kArtSize.width, shape.height / shape.width * kArtSize.width};
    // The same on both axes, also where the design stands in the middle of a window of another shape.
    const float density = std::min(framePixels.width / design.width, framePixels.height / design.height);
    // The scales compare design with art, so at least one of them is 1.
    GAME_DEFAULT_W = design.width;
    GAME_DEFAULT_H = design.height;
    GAME_SCALE_X = design.width / kArtSize.width;
    GAME_SCALE_Y = design.height / kArtSize.height;
    GAME_DESTINY_X = density;
    GAME_DESTINY_Y = density;
    return design;
}

} // namespace game
