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

bool choose(Robot& robot, CakeForm& form, CakeForm::ToolClass toolClass, int row) {
    if (!robot.tap(format("Btn_Item_%d", toolClass))) return false;
    if (!robot.tap(choiceInRow(robot, form, row, "Btn_Up", "Btn_Down"))) return false;
    robot.wait(0.6f);
    return true;
}

void decorate(Robot& robot, CakeForm& form) {
    static constexpr struct {
        int row;
        Vec2 place;
    } kToppings[] = {{0, {-84, 78}}, {1, {0, 96}}, {3, {84, 78}}};
    constexpr Vec2 kBareTable{20, 20};
    const auto& decorations = form.getDecorations();

    if (!form.tickOf(CakeForm::Cream)->isVisible()) {
        if (choose(robot, form, CakeForm::Cream, freeRow(robot.seed + 5, 6))) robot.shot("cake-creams", 1);
    } else if (!form.tickOf(CakeForm::Body)->isVisible()) {
        if (choose(robot, form, CakeForm::Body, freeRow(robot.seed + 2, 6))) robot.shot("cake-bodies", 1);
    } else if (std::ranges::any_of(decorations, &DecorationNode::getStatus)) {
        robot.click(kBareTable); // A selected decoration takes the touches around it.
    } else if (decorations.size() < std::size(kToppings)) {
        const auto [row, place] = kToppings[decorations.size()];
        if (!choose(robot, form, CakeForm::Decoration, row)) return;
        if (decorations.size() == std::size(kToppings)) robot.shot("cake-decorating", 1);
        const Vec2 to = form.getCake()->image->worldPosition() + place;
        robot.press(decorations.back()->worldPosition());
        robot.moveFinger(to);
        robot.lift(to);
    } else {
        robot.tap("Btn_Close");
    }
}

const Script<CakeForm> script([](Robot& robot, CakeForm& form) {
    if (form.getStep() < CakeForm::Step::Decorating) return bake(robot, form);
    if (form.getStep() == CakeForm::Step::Decorating) return decorate(robot, form);
    if (form.getCake()->isEnabled()) robot.shot("cake-done");
    robot.drag(form.getCake());
});

} // namespace
} // namespace game
