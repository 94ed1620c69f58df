// What a table remembers of each screen of a kind, when several may stand at once: two offers, two questions or two
// announcements that a child opened one over the other.
#pragma once

#include "tests/robot/Robot.h"

#include <map>

namespace game {

/// The memory of that screen, fresh for a screen that the table has not met before. Unlike `memoryOf`, it keeps one
/// for each screen; that of a screen gone is forgotten when another comes at its address.
template <class Memory> Memory& memoryPer(const Node& screen) {
    static std::map<const Node*, Memory> memories;
    static NodeSet met;
    if (!met.contains(screen)) {
        memories[&screen] = {};
        met.insert(screen);
    }
    return memories[&screen];
}

} // namespace game
