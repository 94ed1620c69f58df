#include "Classes/stations/WarehouseForm.h"
#include "tests/robot/Robot.h"

namespace game {
namespace {

const Script<WarehouseForm> script([](Robot& robot, WarehouseForm& station) {
    const Widget* box = station.getBox();
    if (robot.reach(box)) {
        if (box->tag() == 1) robot.shot("warehouse-delivery", 0.6f);
        robot.drag(box, station.find(format("Img_Move_Block_%d", box->tag() + 1))->worldPosition());
        return robot.madeProgress();
    }

    // It drives only the way that an arrow shows.
    const auto& arrows = station.find("Panel_Tools")->children();
    const bool left = arrows.front()->isVisible();
    const Widget* car = robot.reachable("Img_Car");
    if (!car || (!left && !arrows.back()->isVisible())) return robot.shot("warehouse-arrival", 2.1f);
    robot.shot(left ? "warehouse-start" : "warehouse-loaded");
    const Vec2 pedal = station.find(left ? "Img_Pedal_Left" : "Img_Pedal_Right")->worldPosition();
    robot.grab(car);
    robot.slideTo(pedal);
    // It stops at the box, at the truck, and when another screen takes the touch away.
    float before = 0;
    do {
        before = car->position().x;
        robot.step();
        const Rect body = car->worldBox();
        robot.require(body.left() >= 0 && body.right() <= Director::instance().winSize().width,
                      "the forklift has left the screen");
    } while (car->position().x != before);
    robot.letGo();
});

} // namespace
} // namespace game
