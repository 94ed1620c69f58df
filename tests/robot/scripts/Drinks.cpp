#include "Classes/stations/DrinkForm.h"
#include "tests/robot/Robot.h"

namespace game {
namespace {

/// Goes over the whole machine in rows with whichever tool is on the tray.
void wash(Robot& robot, DrinkForm& station) {
    constexpr int kRows = 7;
    const Rect machine = station.find("Img_Drink_Machine")->worldBox();
    for (int tool = 1; tool <= 3; ++tool) {
        if (!robot.grab(robot.reachable(format("Img_Prop_%d", tool)))) continue;
        for (int row = 0; row < kRows; ++row) {
            const float y = machine.bottom() + machine.size.height * static_cast<float>(row) / kRows;
            robot.slideTo({row % 2 ? machine.right() : machine.left(), y});
            robot.slideTo({machine.center().x, y});
            if (row == kRows / 2) robot.shot(format("drinks-tool-%d", tool));
            robot.slideTo({row % 2 ? machine.left() : machine.right(), y});
        }
        return robot.letGo();
    }
}

void sell(Robot& robot, DrinkForm& station) {
    if (const Widget* drink = robot.reachable("Img_Bought_Drink")) {
        robot.shot("drinks-delivery");
        robot.drag(drink, station.find("Panel_Hero_Rect")->worldBox().center());
        return;
    }
    const Node* tray = station.find("Img_Tray");
    if (!tray->isVisible() || tray->hasActions()) return;
    Node* bubble = station.find("Panel_Hero")->childByName("Image_Dialog");
    robot.require(bubble->scale().x > 0, "the order is not shown");
    const std::string wanted = bubble->find<ImageView>("Image_Item")->picture().name();
    for (int slot = 1; slot <= 9; ++slot) {
        if (station.find<ImageView>(format("Img_Drink_%d", slot))->picture().name() != wanted) continue;
        if (robot.tap(format("Btn_Item_%d", slot))) return;
    }
    robot.drag(dynamic_cast<Widget*>(tray->children().back().get()), station.find("Panel_Drink")->worldBox().center(),
               [&] { robot.shot("drinks-sell"); });
}

const Script<DrinkForm> script([](Robot& robot, DrinkForm& station) {
    if (station.mode == MODE_SELL) return sell(robot, station);
    if (!station.find("Img_Tray")->hasActions()) wash(robot, station);
});

} // namespace
} // namespace game
