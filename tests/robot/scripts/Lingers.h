// A child may look at a pop-up a while before acting on it, or act the moment it can.
#pragma once

#include "tests/robot/Robot.h"

namespace game {

/// Waits for `seconds`, or only `least`, as the seed chooses, once for each screen that it is called for. Then what the
/// screen shows stands long enough for the robot's tables to judge it.
template <class Screen> void lookAWhile(Robot& robot, const Screen& screen, float seconds = 1.5f, float least = 0) {
    struct Looked {
        bool done = false;
    };
    auto& looked = memoryOf<Looked>(screen);
    if (looked.done) return;
    looked.done = true;
    robot.wait(robot.inSomeOrder(std::vector{least, seconds}).front());
}

} // namespace game
