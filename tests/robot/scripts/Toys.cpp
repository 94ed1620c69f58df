#include "tests/robot/scripts/Toys.h"

#include "Classes/stations/ToyForm.h"

namespace game {
namespace {

void repair(Robot& robot, ToyForm& form) {
    if (form.find("Img_Tray")->hasActions()) return;
    if (const Widget* needle = robot.reachable("Img_Neelde")) {
        for (const auto& toy : form.find("ui/UI_Toy_Repair.csb")->children()) {
            if (!toy->isVisible()) continue;
            if (toy->find("Img_Repair_Damage2")->isVisible()) robot.shot("toys-sewing");
            robot.drag(needle, toy->find("Img_Repair_Damage1")->worldPosition());
        }
    } else if (robot.grab(robot.reachable("Img_Rag"))) {
        rubToy(robot);
        robot.letGo();
    }
    for (const ItemWidget* piece : form.getChipPieces()) {
        if (robot.drag(piece, [&] { robot.shot("toys-chips"); })) return;
    }
}

const Script<ToyForm> script([](Robot& robot, ToyForm& form) {
    if (form.find("Panel_Repair")->isVisible()) return repair(robot, form);
    for (const ItemWidget* toy : form.getDamagedToys()) {
        if (toy->isEnabled()) robot.shot("toys-damaged", 1.5f);
        if (robot.tap(toy->image)) return;
    }
    if (form.find("Img_Box")->hasActions()) return;
    for (const ItemWidget* toy : form.getItems()) {
        if (toy->target) robot.shot("toys-sell", 0.6f);
        if (robot.drag(toy)) return robot.shot("toys-packed", 1.3f);
    }
});

} // namespace
} // namespace game
