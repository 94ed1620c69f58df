// The host's own screens: the robot stays in the game, and the screen it answered goes.
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

void answer(Robot& robot, Node& screen) {
    const RefPtr<Node> overlay = &screen;
    if (!robot.tap("Btn_No") && !robot.tap("Btn_OK")) return;
    expectSoon(
        robot, [&] { return Director::instance().overlay() != &screen; }, "answering the host's screen",
        "it stays over the game", 2);
}

const bool registered =
    (AnyScript::all().push_back({[](const Node& node) { return &node == Director::instance().overlay(); }, answer}),
     true);

} // namespace
} // namespace game
