#include "Classes/stations/SugarForm.h"
#include "tests/robot/Robot.h"

namespace game {
namespace {

void sort(Robot& robot, SugarForm& station) {
    for (const ItemWidget* candy : station.getItems()) {
        if (candy->image->hasActions() || candy->CheckCollidWithTarget()) continue;
        robot.drag(candy, [&] { robot.shot("candy-supply"); });
        if (station.checkSupplyItem()) return;
    }
}

void serve(Robot& robot, SugarForm& station) {
    Widget* shovel = robot.reachable("Img_Shovels");
    if (!shovel || shovel->hasActions()) return;
    if (doneItems(station) == 5) robot.shot("candy-sell");
    const auto& candies = station.getItems();
    for (const ItemWidget* candy : candies) {
        const auto onShovel = std::ranges::count_if(candies, [&](const ItemWidget* other) {
            return other->itemID == candy->itemID && other->image->parent() == shovel;
        });
        if (station.missingInBag(candy->itemID) > onShovel) {
            robot.drag(shovel, candy->target->worldBox().center());
            return;
        }
    }
    robot.drag(shovel, station.find("Img_Bag")->worldBox().center());
    robot.shot("candy-bag", 1.35f);
}

const Script<SugarForm> script([](Robot& robot, SugarForm& station) {
    station.mode == MODE_SELL ? serve(robot, station) : sort(robot, station);
});

} // namespace
} // namespace game
