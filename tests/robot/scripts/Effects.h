// How a script looks at what its move did: the screen's own state, seen as a child would see it.
#pragma once

#include "Classes/services/SoundManage.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Robot.h"

#include <array>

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

/// Whether the way from `from` to `to` meets the box, border included.
inline bool crosses(Vec2 from, Vec2 to, const Rect& box) {
    float enters = 0, leaves = 1; // Shares of the way.
    const Vec2 way = to - from;
    for (const auto [start, step, low, high] :
         {std::array{from.x, way.x, box.left(), box.right()}, std::array{from.y, way.y, box.bottom(), box.top()}}) {
        if (step == 0) {
            if (start < low || start > high) return false;
            continue;
        }
        const float atLow = (low - start) / step, atHigh = (high - start) / step;
        enters = std::max(enters, std::min(atLow, atHigh));
        leaves = std::min(leaves, std::max(atLow, atHigh));
        if (enters > leaves) return false;
    }
    return true;
}

/// Whether `piece`, dragged by the robot to `to`, would touch `goal` on the way, carried `grows` times as large as it
/// rests. The finger goes down where the robot reaches the piece and slides in a straight line, in steps whose length
/// depends on the way's; the piece's anchor follows it. So the whole box that the piece sweeps is judged, never points
/// of it, and the forecast holds whatever the steps, at any screen shape. A piece out of reach passes over everything.
inline bool passesOver(const Robot& robot, const Widget* piece, Vec2 to, const Node* goal, float grows = 1) {
    const std::optional<Vec2> grip = robot.reach(piece);
    if (!grip) return true;
    const Rect rest = piece->worldBox(), box = goal->worldBox();
    // The piece's corners from the finger, as it is carried.
    const Vec2 low = (rest.origin - piece->worldPosition()) * grows;
    const Vec2 high = (rest.origin + rest.size.extent() - piece->worldPosition()) * grows;
    // Where the finger is while the piece touches the goal.
    return crosses(*grip, to, Rect::between(box.origin - high, box.origin + box.size.extent() - low));
}

/// How much larger than at rest the item's picture is while a finger carries it.
inline float carriedGrowth(const ItemWidget& item) { return item.touchScale / item.image->scale().x; }

/// A point of the window where `piece` can be let go without having touched `goal` on the way, or none.
inline std::optional<Vec2> pointAmiss(const Robot& robot, const Widget* piece, const Node* goal, float grows = 1) {
    const Vec2 window = Director::instance().winSize().extent();
    for (const Vec2 share : {Vec2{0.15f, 0.8f}, {0.85f, 0.8f}, {0.5f, 0.55f}, {0.15f, 0.2f}, {0.85f, 0.2f}}) {
        const Vec2 point = window * share;
        if (!passesOver(robot, piece, point, goal, grows)) return point;
    }
    return {};
}

/// Drops the item away from its target, and expects it back home and not taken.
inline bool dropAmiss(Robot& robot, const ItemWidget& item, const std::string& move) {
    const std::optional<Vec2> point =
        item.target ? pointAmiss(robot, item.image, item.target, carriedGrowth(item)) : std::nullopt;
    if (!point || !robot.drag(item.image, *point)) return false;
    robot.expect(!item.hasDone && item.image->isVisible() && isHome(item), move,
                 "it did not go back to where it was taken from");
    return true;
}

/// Whether the menu's coin board shows that many coins, as far as it counts. A drink machine shows its money in a
/// label of the same name.
inline bool boardShows(const Robot& robot, long long coins) {
    constexpr long long kLargestShown = 99999;
    Node* board = robot.scene().seek("Img_Coin_Bg");
    const Label* shown = board ? board->seek<Label>("Label_Coin") : nullptr;
    return shown && shown->string() == format("%lld", std::min(coins, kLargestShown));
}

/// How many times the sound has played so far.
inline int played(const Robot& robot, std::string_view sound) { return robot.sounds->timesHeard(sound); }
/// Whether it has played since it had played `before` times. With the sound switched off, by the robot's books,
/// nothing plays.
inline bool hasPlayedSince(const Robot& robot, std::string_view sound, int before) {
    return !robot.ledger().sound.isOn() || played(robot, sound) > before;
}
/// Whether it has played once, and only once, since it had played `before` times; with the sound off, not at all.
inline bool hasPlayedOnceSince(const Robot& robot, std::string_view sound, int before) {
    return played(robot, sound) == before + (robot.ledger().sound.isOn() ? 1 : 0);
}

} // namespace game
