// The robot's way with the rag, which the toys' tests use too.
#pragma once

#include "tests/robot/Robot.h"

namespace game {

/// Rubs the rag in the hand over the whole toy, row by row.
inline void rubToy(Robot& robot) {
    const Vec2 center = Director::instance().winSize().center();
    for (int row = -3; row <= 3; ++row) {
        const float x = row % 2 == 0 ? 140 : -140, y = 44.f * static_cast<float>(row);
        robot.slideTo(center + Vec2{x, y});
        robot.slideTo(center + Vec2{-x, y});
        if (row == 0) robot.shot("toys-wiping");
    }
}

} // namespace game
