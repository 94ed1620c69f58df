// How the robot works a list of choices.
#pragma once

#include "Classes/stations/ChoiceStationForm.h"
#include "tests/robot/Robot.h"

namespace game {

/// Holds the arrows until the widget is wholly in its view, unless something covers them. A scene pushed over
/// the list, a mini-game that a child asked for a moment ago say, takes the finger and stills the list.
inline void scrollIntoView(Robot& robot, const Widget* widget, const ScrollView* view, const char* up,
                           const char* down) {
    robot.waitUntil([&] { return !view->hasActions() || !view->isRunning(); }, "the list did not stop moving");
    const auto isAbove = [&] { return widget->worldBox().top() > view->worldBox().top(); };
    const auto isBelow = [&] { return widget->worldBox().bottom() < view->worldBox().bottom(); };
    if (!isAbove() && !isBelow()) return;
    const Widget* arrow = robot.reachable(isAbove() ? up : down);
    if (!robot.grab(arrow)) return;
    robot.waitUntil([&] { return (!isAbove() && !isBelow()) || !robot.reach(arrow); },
                    "holding the arrow did not bring the choice into view");
    robot.letGo();
}

/// The icon of the tool list's `row`, counted from 0, scrolled into view.
inline Widget* choiceInRow(Robot& robot, Node& form, int row, const char* up, const char* down) {
    const std::string move = format("looking for the choice in row %d", row);
    const auto& list = robot.widget<ListView>(form, "List_Tools", move);
    robot.expect(row < std::ssize(list.items()), move, format("the list has %zu rows", list.items().size()));
    auto* icon = &robot.widget(*list.items()[row], "Img_List_Icon", move);
    scrollIntoView(robot, icon, &list, up, down);
    return icon;
}

/// One of the first `count` rows that need no video, which is two of every three.
inline int freeRow(unsigned draw, int count) {
    const int row = static_cast<int>(draw % count);
    return row % 3 == 2 ? row - 1 : row;
}

/// Holds an arrow for a while and sees the view move that way, unless it has nowhere to go.
inline void tryArrow(Robot& robot, const ScrollView* view, const char* arrow, float direction) {
    const Widget* button = robot.reachable(arrow);
    robot.expect(button != nullptr, format("holding %s", arrow), "the arrow is out of reach");
    const float before = view->offset();
    robot.grab(button);
    robot.wait(0.3f);
    robot.letGo();
    const float moved = (view->offset() - before) * direction;
    const bool canMove = direction > 0 ? before < view->range() : before > 0;
    robot.expect(canMove ? moved > 0 : moved == 0, format("holding %s", arrow),
                 format("the list moved by %.1f from %.1f of %.1f", moved, before, view->range()));
}

/// Taps the icon of a locked choice: the offer of a video comes up instead, and `applied` stays false. Then asks
/// for the video. False when the choice is free to use, or out of reach.
inline bool tapLocked(Robot& robot, Widget* icon, const Choice& locked, const char* lock, const std::string& move,
                      const std::function<bool()>& applied) {
    if (!ChoiceStationForm::isLocked(locked)) return false;
    robot.expect(robot.widget<Node>(*icon->parent(), lock, move).isVisible(), move, "it shows no lock");
    if (!robot.tap(icon)) return false;
    robot.wait(0.6f);
    robot.expect(robot.screenName() == "game::AlertDialog", move, "no offer of a video came up");
    robot.expect(!applied(), move, "it was applied without the video");
    robot.waitAndTap("Btn_Video");
    return true;
}

/// Whether the screen is back from the video that was asked for at `askedAt`: the video has unlocked the choice,
/// or has had long enough to, and the pop-up of its reward, which comes a moment later and takes the touches, has
/// gone.
inline bool isBackFromVideo(Robot& robot, const Choice& choice, double askedAt, std::string_view screen) {
    if (ChoiceStationForm::isLocked(choice) && robot.gameSeconds() - askedAt < 30) return false;
    robot.wait(1.5f);
    return robot.screenName() == screen;
}

/// After its video, the choice has lost its lock, in the list too.
inline void expectUnlocked(Robot& robot, const Widget* icon, const Choice& choice, const char* lock,
                           const std::string& move) {
    robot.expect(!ChoiceStationForm::isLocked(choice), move, "the choice is still locked");
    robot.expect(!robot.widget<Node>(*icon->parent(), lock, move).isVisible(), move, "its lock is still shown");
}

} // namespace game
