// What each screen shows: for every element that shows a state, what the play so far says it must show, and how
// a child sees what it does show. The robot looks over every screen in the scene a glance at a time, whoever is
// playing, and fails the run when an element has shown something else for longer than it takes to settle.
//     const Shows<CheckoutForm> tillShows({
//         {"the total", "the prices of the goods in the bag", [](Robot&, CheckoutForm& till) { ... }},
//     });
#pragma once

#include "tests/robot/Changes.h"

namespace game {

/// What an element shows instead of what it must, in words: "shows 12, not 10". Nothing while it shows what it
/// must, and while it cannot be judged (it is moving, or not there to be seen).
using Difference = std::optional<std::string>;

/// "shows 12, not 10", or nothing when the two agree.
template <class T> Difference unlessEqual(const T& shown, const T& wanted) {
    if (shown == wanted) return {};
    if constexpr (std::is_same_v<T, std::string>)
        return format("shows %s, not %s", shown.c_str(), wanted.c_str());
    else if constexpr (std::is_same_v<T, bool>)
        return shown ? "shows, though it must not" : "does not show";
    else
        return format("shows %d, not %d", static_cast<int>(shown), static_cast<int>(wanted));
}

/// An element may show something else for a moment while it changes; a table does not judge one that moves. Past
/// that moment the child sees a wrong state, though the robot may have moved on a moment later.
inline constexpr double kSecondsToSettle = 0.4;
/// A glance comes every tenth of a second while the game runs; a longer wait since the last says that the screen was
/// not in the running scene.
inline constexpr double kLongestGlance = 0.15;

/// One element of a screen.
template <class Screen> struct Shown {
    const char* element;  ///< "the coin board"
    const char* mustShow; ///< "the coins earned less the coins spent"
    std::function<Difference(Robot&, Screen&)> differs;
    /// How long it may take to show a change, for one that the game makes a while after the child's move.
    double settle = kSecondsToSettle;
};

/// The table of one kind of screen, as the robot looks it over.
struct AnyShows {
    std::string screen;
    std::function<bool(const Node&)> judges;
    std::vector<Shown<Node>> rows;
    static std::vector<AnyShows>& all();
};

template <class Screen> struct Shows {
    explicit Shows(std::vector<Shown<Screen>> rows) {
        AnyShows table{Robot::kindOf(typeid(Screen)),
                       [](const Node& node) { return dynamic_cast<const Screen*>(&node) != nullptr; },
                       {}};
        for (Shown<Screen>& row : rows) {
            table.rows.push_back({row.element, row.mustShow,
                                  [differs = std::move(row.differs)](Robot& robot, Node& node) {
                                      return differs(robot, static_cast<Screen&>(node));
                                  },
                                  row.settle});
        }
        AnyShows::all().push_back(std::move(table));
    }
};

/// Every table in Markdown, as the architecture notes keep them: a section for each kind of screen.
std::string showsAsMarkdown();

/// The element of that name on the screen, which must be a `T`: anything else, or nothing, fails the run.
template <class T = Node> T& partOf(const Robot& robot, const Node& screen, std::string_view name) {
    T& part = robot.widget<T>(const_cast<Node&>(screen), name, "looking over " + Robot::kindOf(screen));
    ChangeRecord::noteRead(part);
    return part;
}
/// The element of that name on the screen, or null where the screen may have none.
template <class T = Node> T* partIfAny(const Node& screen, std::string_view name) {
    T* part = const_cast<Node&>(screen).seek<T>(name);
    if (part) ChangeRecord::noteRead(*part);
    return part;
}

/// The first node of kind `T` under `root`, depth first, or null.
template <class T> T* firstOfKind(const Node& root) {
    if (auto* found = dynamic_cast<T*>(const_cast<Node*>(&root))) {
        ChangeRecord::noteRead(*found);
        return found;
    }
    for (const auto& child : root.children()) {
        if (T* found = firstOfKind<T>(*child)) return found;
    }
    return nullptr;
}

/// Whether the node, and every parent up to `screen`, is still: nothing moves, fades or turns it.
bool isStill(const Node& node, const Node& screen);
/// The whole window, in world units.
inline Rect windowBox() { return {{}, Director::instance().winSize()}; }
/// Whether `inner` lies wholly in `outer`, allowing a unit where a size is rounded.
inline bool isWithin(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 1;
    return inner.left() >= outer.left() - kSlack && inner.right() <= outer.right() + kSlack &&
           inner.bottom() >= outer.bottom() - kSlack && inner.top() <= outer.top() + kSlack;
}
/// "lies at 0,0 to 10,10, out of the window" unless the part lies wholly in `outer`, which `where` names.
inline Difference unlessWithin(const Node& part, const Rect& outer = windowBox(), const char* where = "the window") {
    ChangeRecord::noteRead(part);
    if (isWithin(part.worldBox(), outer)) return {};
    const Rect box = part.worldBox();
    return format("lies at %.0f,%.0f to %.0f,%.0f, out of %s", box.left(), box.bottom(), box.right(), box.top(), where);
}
/// "covers only 0,0 to 10,10 of the window" unless the part covers all of it.
inline Difference unlessCovering(const Node& part) {
    ChangeRecord::noteRead(part);
    if (isWithin(windowBox(), part.worldBox())) return {};
    const Rect box = part.worldBox();
    return format("covers only %.0f,%.0f to %.0f,%.0f of the window", box.left(), box.bottom(), box.right(), box.top());
}

/// Whether a finger holds the node, or something on it: a piece picked up is where the finger carries it.
bool isHeld(const Node& node);
/// Whether the node shows, and so can be seen: it and its parents are visible, and it is not faded out.
bool isSeen(const Node& node);

} // namespace game
