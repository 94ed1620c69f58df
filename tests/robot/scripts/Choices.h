// How the robot works a list of choices.
#pragma once

#include "tests/robot/Robot.h"

namespace game {

/// Holds the arrows until the widget is wholly in its view, unless something covers them. A scene pushed over
/// the list, a mini-game that a child asked for a moment ago say, takes the finger and stills the list.
inline void scrollIntoView(Robot& robot, const Widget* widget, const ScrollView* view, const char* up,
                           const char* down) {
    robot.waitUntil([&] { return !view->hasActions() || !view->isRunning(); });
    const auto isAbove = [&] { return widget->worldBox().top() > view->worldBox().top(); };
    const auto isBelow = [&] { return widget->worldBox().bottom() < view->worldBox().bottom(); };
    if (!isAbove() && !isBelow()) return;
    const Widget* arrow = robot.reachable(isAbove() ? up : down);
    if (!robot.grab(arrow)) return;
    robot.waitUntil([&] { return (!isAbove() && !isBelow()) || !robot.reach(arrow); });
    robot.letGo();
}

/// The icon of the tool list's `row`, counted from 0, scrolled into view.
inline Widget* choiceInRow(Robot& robot, Node& form, int row, const char* up, const char* down) {
    const auto* list = form.find<ListView>("List_Tools");
    auto* icon = list->items().at(row)->find<Widget>("Img_List_Icon");
    scrollIntoView(robot, icon, list, up, down);
    return icon;
}

/// One of the first `count` rows that need no video, which is two of every three.
inline int freeRow(unsigned draw, int count) {
    const int row = static_cast<int>(draw % count);
    return row % 3 == 2 ? row - 1 : row;
}

} // namespace game
