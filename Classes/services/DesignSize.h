// The size that the screens are laid out in. The art is drawn for 960 x 640; a screen of another
// shape keeps one of the two and gets more of the other.
#pragma once

#include "Classes/Prelude.h"

namespace game {

inline constexpr Size kArtSize{960, 640};
/// The screens are laid out from 5:4 to 20:9 (960 x 768 to 1422 x 640). A window of a shape beyond takes the nearest
/// and shows it in its middle, with the store's colour around it.
inline constexpr Size kSquarestShape{5, 4};
inline constexpr Size kWidestShape{20, 9};

// Written once at launch.
inline float GAME_DEFAULT_W = kArtSize.width;
inline float GAME_DEFAULT_H = kArtSize.height;
inline float GAME_SCALE_X = 0; ///< Design size over art size.
inline float GAME_SCALE_Y = 0;
inline float GAME_DESTINY_X = 0; ///< Device pixels per design unit.
inline float GAME_DESTINY_Y = 0;

/// Also sets the globals above.
Size chooseDesignSize(Size framePixels);

} // namespace game
