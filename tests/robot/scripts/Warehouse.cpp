#include "Classes/stations/WarehouseForm.h"
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

/// Whether every gap of the truck's load shows its box.
bool isLoaded(WarehouseForm& station) {
    for (int number = 1;; ++number) {
        const Node* gap = station.seek(format("Img_Move_Block_%d", number));
        if (!gap) return number > 1;
        if (!gap->isVisible() || gap->opacity() != kOpaque) return false;
    }
}

const Script<WarehouseForm> script([](Robot& robot, WarehouseForm& station) {
    // The result comes once the truck's load is whole.
    if (station.isFinished()) {
        return robot.expect(isLoaded(station), "loading the truck", "the result came with a gap in the load");
    }
    const Widget* box = station.getBox();
    if (robot.reach(box)) {
        if (box->tag() == 1) robot.shot("warehouse-delivery", 0.6f);
        const Node* gap = station.find(format("Img_Move_Block_%d", box->tag() + 1));
        const RefPtr<Widget> held = const_cast<Widget*>(box); // It leaves the scene when it is in the truck.
        robot.drag(box, gap->worldPosition());
        const std::string move = format("dragging box %d into its gap in the truck", held->tag() + 1);
        robot.wait(1.1f); // It blinks there first.
        robot.expect(gap->isVisible() && gap->opacity() == 255, move, "the truck's load does not show it");
        robot.expect(station.getBox() != held, move, "the box is still on the forks");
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
    const Widget* load = station.getBox();
    // A pop-up that came over the forklift stopped it wherever it was.
    if (robot.topScreen() != &station) return;
    if (left) {
        robot.expect(load && load->parent() == car, "driving the forklift to the box", "the box is not on its forks");
    } else {
        robot.expect(!load || load->isTouchEnabled(), "driving the loaded forklift to the truck",
                     "the box cannot be taken from the forks");
    }
});

} // namespace
} // namespace game
