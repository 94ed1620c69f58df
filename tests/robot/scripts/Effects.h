// How a script looks at what its move did: the screen's own state, seen as a child would see it.
#pragma once

#include "tests/robot/Robot.h"

namespace game {

/// Steps until `effect` holds, for at most `seconds`, and fails the run naming the move if it never does.
/// The caller keeps its screen alive meanwhile: a last move may end it.
inline void expectSoon(Robot& robot, const std::function<bool()>& effect, const std::string& move,
                       const std::string& missing, float seconds = 2) {
    for (const double end = robot.gameSeconds() + seconds; !effect() && robot.gameSeconds() < end;) robot.step();
    robot.expect(effect(), move, missing);
}

/// Whether the node stands at this position of its parent, give or take a unit.
inline bool standsAt(const Node* node, Vec2 position) { return distance(node->position(), position) < 1; }

/// Whether the picture rests where its item keeps it, as large as it keeps it.
inline bool isHome(const ItemWidget& item) {
    return standsAt(item.image, item.getDefaultPosition()) && item.image->scale().x == item.getDefaultScale();
}

/// A point of the window as far as can be from `goal`, where a drop misses it.
inline Vec2 farFrom(const Node* goal) {
    const Size window = Director::instance().winSize();
    Vec2 best;
    for (const Vec2 share : {Vec2{0.15f, 0.8f}, {0.85f, 0.8f}, {0.5f, 0.55f}, {0.15f, 0.2f}, {0.85f, 0.2f}}) {
        const Vec2 point = window.extent() * share;
        if (distance(point, goal->worldBox().center()) > distance(best, goal->worldBox().center())) best = point;
    }
    return best;
}

/// Drops the item away from its target, and expects it back home and not taken.
inline bool dropAmiss(Robot& robot, const ItemWidget& item, const std::string& move) {
    if (!item.target || !robot.drag(item.image, farFrom(item.target))) return false;
    robot.expect(!item.hasDone && item.image->isVisible() && isHome(item), move,
                 "it did not go back to where it was taken from");
    return true;
}

/// How many times the sound has played so far.
inline int played(const Robot& robot, RES_SOUND_ID sound) { return robot.sounds->timesPlayed(sound); }

} // namespace game
