#include "Classes/stations/PromotionForm.h"
#include "tests/robot/scripts/Choices.h"

namespace game {
namespace {

/// Gives up when something is out of reach, as it is when a pop-up has come between.
void designBoard(Robot& robot, PromotionForm& form) {
    auto* classes = form.find<ScrollView>("ScrollView_1");
    for (int number = 1; number <= 6; ++number) {
        const auto* button = classes->find<Widget>(format("Btn_Item_%d", number));
        scrollIntoView(robot, button, classes, "Btn_ScrollView_Up", "Btn_ScrollView_Down");
        if (!robot.tap(button)) return;
        const auto choice = [&](int row) { return choiceInRow(robot, form, row, "Btn_List_Up", "Btn_List_Down"); };
        if (button->tag() == PROMOTION_STICKER) {
            for (int place = 2; place <= 6; ++place) {
                const Vec2 goal = form.find(format("Img_Board_Item_%d", place))->worldPosition();
                if (!robot.drag(choice(freeRow(2 * place - 3, 12)), goal)) return;
            }
        } else {
            if (!robot.tap(choice(freeRow(robot.seed + number, 6)))) return;
            robot.wait(0.6f);
        }
        if (button->tag() == PROMOTION_FRAME) robot.shot("promotion-frames", 1);
    }
    robot.shot("promotion-board", 1);
    robot.click(form.find("Img_Way_Back")->worldPosition());
    robot.shot("promotion-done", 1.6f);
}

const Script<PromotionForm> script([](Robot& robot, PromotionForm& form) {
    if (robot.tap("Btn_Close") || form.isFinished()) return;
    if (form.find("Panel_Board_Mask")->isVisible()) return robot.click(form.find("Img_Way_Back")->worldPosition());
    robot.wait(1.6f);
    robot.shot("promotion-start", 1.8f);
    // A list of groups that was scrolled away is back at its top after a visit to the board.
    robot.tap(format("Img_Item_%u", robot.seed % 4 + 1));
    if (!robot.tap("Panel_Board_Click")) return;
    robot.wait(1.6f);
    designBoard(robot, form);
});

} // namespace
} // namespace game
