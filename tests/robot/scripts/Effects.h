// How a script looks at what its move did: the screen's own state, seen as a child would see it.
#pragma once

#include "Classes/services/SoundManage.h"
#include "tests/robot/Robot.h"

namespace game {

/// Steps until `effect` holds, for at most `seconds`, and fails the run naming the move if it never does.
/// The caller keeps its screen alive meanwhile: a last move may end it.
inline void expectSoon(Robot& robot, const std::function<bool()>& effect, const std::string& move,
                       const std::string& missing, float seconds = 2) {
    for (const double end = robot.gameSeconds() + seconds; !effect() && robot.gameSeconds() < end;) robot.step();
    robot.expect(effect(), move, missing);
}

/// The departments on which the hall, or whatever node is given, shows a lock.
inline std::set<int> locksShown(const Node& node) {
    std::set<int> locked;
    if (!node.isVisible()) return locked;
    if (const auto* image = dynamic_cast<const ImageView*>(&node);
        image && image->picture().name() == "ui_btn_lock.png")
        locked.insert(image->tag());
    for (const auto& child : node.children()) locked.merge(locksShown(*child));
    return locked;
}

/// Whether the node stands at this position of its parent, give or take a unit.
inline bool standsAt(const Node* node, Vec2 position) { return distance(node->position(), position) < 1; }

/// Whether the picture rests where its item keeps it, as large as it keeps it.
inline bool isHome(const ItemWidget& item) {
    return standsAt(item.image, item.getDefaultPosition()) && item.image->scale().x == item.getDefaultScale();
}

/// Whether a piece carried along the way from `from` to `to` would touch `goal` on it.
inline bool passesOver(const Node* piece, Vec2 from, Vec2 to, const Node* goal) {
    constexpr int kSamples = 24;
    const Rect box = goal->worldBox();
    const Size size = piece->worldBox().size;
    for (int i = 0; i <= kSamples; ++i) {
        const Vec2 at = mix(from, to, static_cast<float>(i) / kSamples);
        if (box.intersects({at - size.extent() * 0.5f, size})) return true;
    }
    return false;
}

/// A point of the window where `piece` can be let go without having touched `goal` on the way, or none.
inline std::optional<Vec2> pointAmiss(const Node* piece, const Node* goal) {
    const Vec2 window = Director::instance().winSize().extent();
    for (const Vec2 share : {Vec2{0.15f, 0.8f}, {0.85f, 0.8f}, {0.5f, 0.55f}, {0.15f, 0.2f}, {0.85f, 0.2f}}) {
        const Vec2 point = window * share;
        if (!passesOver(piece, piece->worldPosition(), point, goal)) return point;
    }
    return {};
}

/// Drops the item away from its target, and expects it back home and not taken.
inline bool dropAmiss(Robot& robot, const ItemWidget& item, const std::string& move) {
    const std::optional<Vec2> point = item.target ? pointAmiss(item.image, item.target) : std::nullopt;
    if (!point || !robot.drag(item.image, *point)) return false;
    robot.expect(!item.hasDone && item.image->isVisible() && isHome(item), move,
                 "it did not go back to where it was taken from");
    return true;
}

/// How many times the sound has played so far.
inline int played(const Robot& robot, RES_SOUND_ID sound) { return robot.sounds->timesPlayed(sound); }
/// Whether it has played since it had played `before` times. With the sound switched off, nothing plays.
inline bool hasPlayedSince(const Robot& robot, RES_SOUND_ID sound, int before) {
    return !SoundManage::getInstance()->isSoundOn() || played(robot, sound) > before;
}
/// Whether it has played once, and only once, since it had played `before` times; with the sound off, not at all.
inline bool hasPlayedOnceSince(const Robot& robot, RES_SOUND_ID sound, int before) {
    return played(robot, sound) == before + (SoundManage::getInstance()->isSoundOn() ? 1 : 0);
}

} // namespace game
