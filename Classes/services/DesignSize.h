// The size that the screens are laid out in. The art is drawn for 960 x 640; a screen of another
// shape keeps one of the two and gets more of the other.
#pragma once

#include "Classes/Prelude.h"

namespace game {

inline constexpr Size kArtSize{960, 640};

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
