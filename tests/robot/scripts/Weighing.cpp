#include "Classes/stations/WeightForm.h"
#include "tests/robot/Robot.h"

namespace game {
namespace {

const Script<WeightForm> script([](Robot& robot, WeightForm& scale) {
    if (scale.getItems().empty()) return;
    const ItemWidget* piece = scale.getItems().back();
    if (piece->image->hasActions() || robot.drag(piece)) return;
    if (robot.drag(robot.reachable("Img_Ticket_Ticket"), piece->image->worldPosition())) return;
    robot.tap(dynamic_cast<Widget*>(scale.find("Panel_Buttons")->childByTag(piece->itemID)));
    if (doneItems(scale) == 2) robot.shot("weighing", 0.78f);
});

} // namespace
} // namespace game
