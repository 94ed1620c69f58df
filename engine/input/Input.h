// What a node is told about fingers and keys.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

/// Both points are in world space.
struct Touch {
    Vec2 location;
    Vec2 start;
};

enum class Key { Back, Other };

struct KeyEvent {
    Key key;
    /// Set by a listener to keep the key from those below it.
    bool stopped = false;
};

} // namespace engine
