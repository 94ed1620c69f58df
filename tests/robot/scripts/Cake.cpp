#include "Classes/stations/CakeForm.h"
#include "tests/robot/scripts/Choices.h"

namespace game {
namespace {

void bake(Robot& robot, CakeForm& form) {
    if (robot.reachable("Panel_Oven_Collision")) robot.shot("cake-oven");
    if (robot.tap("Img_Oven_Open") || robot.tap("Panel_Oven_Collision") || robot.drag(form.getCake())) return;
    if (const Node* tip = form.seek("Img_Bake_Tip")) {
        robot.shot("cake-tip", 0.5f);
        robot.tap(dynamic_cast<Widget*>(tip->parent()));
    } else if (form.getCake()->getStatus() == CakeWidget::Baked && robot.reachable("Img_Oven_Close")) {
        robot.shot("cake-baking", 0.8f);
        robot.tap("Img_Oven_Close");
    }
}

void decorate(Robot& robot, CakeForm& form) {
    const auto choose = [&](CakeForm::ToolClass toolClass, int row) {
        robot.waitAndTap(format("Btn_Item_%d", toolClass));
        robot.require(robot.tap(choiceInRow(robot, form, row, "Btn_Up", "Btn_Down")), "cannot reach a choice");
        robot.wait(0.6f);
        robot.madeProgress();
    };
    choose(CakeForm::Cream, freeRow(robot.seed + 5, 6));
    robot.shot("cake-creams", 1);
    choose(CakeForm::Body, freeRow(robot.seed + 2, 6));
    robot.shot("cake-bodies", 1);

    int row = 0;
    for (const Vec2 place : {Vec2{-84, 78}, {0, 96}, {84, 78}}) {
        choose(CakeForm::Decoration, freeRow(row, 15));
        row += 1 + row;
        if (place.x > 0) robot.shot("cake-decorating", 1);
        const Vec2 from = form.getDecorations().back()->worldPosition();
        const Vec2 to = form.getCake()->image->worldPosition() + place;
        robot.press(from);
        robot.moveFinger(to);
        robot.lift(to);
    }
    robot.waitAndTap("Btn_Close");
    robot.wait(0.6f);
}

const Script<CakeForm> script([](Robot& robot, CakeForm& form) {
    if (form.getStep() < CakeForm::Step::Decorating) return bake(robot, form);
    if (form.getStep() == CakeForm::Step::Decorating) return decorate(robot, form);
    if (form.getCake()->isEnabled()) robot.shot("cake-done");
    robot.drag(form.getCake());
});

} // namespace
} // namespace game
