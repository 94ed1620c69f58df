#include "Classes/stations/BarrowForm.h"
#include "tests/robot/Robot.h"

namespace game {
namespace {

const Script<BarrowForm> script([](Robot& robot, BarrowForm& station) {
    if (doneItems(station) > 0) robot.shot("carts", 3.2f);
    for (const ItemWidget* item : station.getItems()) {
        if (robot.drag(item)) return;
    }
});

} // namespace
} // namespace game
