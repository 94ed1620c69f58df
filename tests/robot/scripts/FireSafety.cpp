#include "Classes/stations/FireControlForm.h"
#include "tests/robot/Robot.h"

namespace game {
namespace {

const Script<FireControlForm> script([](Robot& robot, FireControlForm& station) {
    robot.shot("fire-safety");
    if (doneItems(station) == 3) robot.shot("fire-safety-filled", 1);
    for (const ItemWidget* tool : station.getItems()) {
        if (robot.drag(tool)) return;
    }
});

} // namespace
} // namespace game
