// The host's own screens: the robot stays in the game.
#include "tests/robot/Robot.h"

namespace game {
namespace {

const bool registered =
    (AnyScript::all().push_back({[](const Node& node) { return &node == Director::instance().overlay(); },
                                 [](Robot& robot, Node&) { robot.tap("Btn_No") || robot.tap("Btn_OK"); }}),
     true);

} // namespace
} // namespace game
