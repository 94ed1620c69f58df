// The robot plays every scenario, and so every window that exists, at every screen size.
#include "tests/robot/Robot.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct Play {
    const Scenario* scenario;
    int number;
    desktop::PixelSize size;
    unsigned seed;
};

std::vector<Play> plays() {
    std::vector<Play> all;
    for (const Scenario& scenario : Scenario::all()) {
        for (const int number : scenario.numbers()) {
            unsigned seed = 0; // Four seeds in a row also meet the four customers.
            for (const desktop::PixelSize size : kScreenSizes) all.push_back({&scenario, number, size, ++seed});
        }
    }
    return all;
}

using RobotPlays = testing::TestWithParam<Play>;

TEST_P(RobotPlays, ToTheEnd) {
    const Play& play = GetParam();
    Robot robot(play.size, play.seed);
    try {
        play.scenario->play(robot, play.number);
    } catch (const std::exception& failure) {
        FAIL() << robot.failureLine(failure) << "; " << robot.whereabouts() << "; seed " << play.seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Every, RobotPlays, testing::ValuesIn(plays()), [](const auto& test) {
    const Play& play = test.param;
    return format("%s_%d_%dx%d", play.scenario->name.c_str(), play.number, play.size.width, play.size.height);
});

} // namespace
} // namespace game
