#include "Classes/stations/PromotionForm.h"
#include "tests/robot/scripts/Choices.h"

namespace game {
namespace {

void designBoard(Robot& robot, PromotionForm& form) {
    auto* classes = form.find<ScrollView>("ScrollView_1");
    for (int number = 1; number <= 6; ++number) {
        const auto* button = classes->find<Widget>(format("Btn_Item_%d", number));
        scrollIntoView(robot, button, classes, "Btn_ScrollView_Up", "Btn_ScrollView_Down");
        robot.require(robot.tap(button), "cannot reach " + button->name());
        const auto choice = [&](int row) { return choiceInRow(robot, form, row, "Btn_List_Up", "Btn_List_Down"); };
        if (button->tag() == PROMOTION_STICKER) {
            for (int place = 2; place <= 6; ++place) {
                const Vec2 goal = form.find(format("Img_Board_Item_%d", place))->worldPosition();
                robot.require(robot.drag(choice(freeRow(2 * place - 3, 12)), goal), "cannot reach a sticker");
            }
        } else {
            robot.require(robot.tap(choice(freeRow(robot.seed + number, 6))), "cannot reach a choice");
            robot.wait(0.6f);
        }
        if (button->tag() == PROMOTION_FRAME) robot.shot("promotion-frames", 1);
        robot.madeProgress();
    }
    robot.shot("promotion-board", 1);
}

const Script<PromotionForm> script([](Robot& robot, PromotionForm& form) {
    if (robot.tap("Btn_Close") || form.isFinished()) return;
    robot.wait(1.6f);
    robot.shot("promotion-start", 1.8f);
    robot.waitAndTap(format("Img_Item_%u", robot.seed % 4 + 1));
    robot.waitAndTap("Panel_Board_Click");
    robot.wait(1.6f);
    designBoard(robot, form);
    robot.click(form.find("Img_Way_Back")->worldPosition());
    robot.shot("promotion-done", 1.6f);
});

} // namespace
} // namespace game
