#include "Classes/stations/DrinkForm.h"
#include "tests/robot/Robot.h"

#include <cstdlib>

namespace game {
namespace {

/// The marks that show, at full strength or on their way there.
int marksShown(DrinkForm& station, const char* panel) {
    const auto& marks = station.find(panel)->children();
    return static_cast<int>(std::ranges::count_if(marks, [](const auto& mark) { return mark->isVisible(); }));
}

/// What each tool must leave behind on the machine.
void expectTool(Robot& robot, DrinkForm& station, int tool) {
    const std::string move = format("going over the machine with tool %d", tool);
    const auto all = [&](const char* panel) {
        return marksShown(station, panel) == static_cast<int>(station.find(panel)->children().size());
    };
    robot.wait(tool == 3 ? 1.2f : 0.6f);
    if (tool == 1) robot.expect(all("Panel_Water"), move, "water marks are missing where it sprayed");
    if (tool == 2) robot.expect(all("Panel_Bubble"), move, "foam is missing where it brushed");
    if (tool == 3) {
        robot.expect(marksShown(station, "Panel_Water") == 0 && marksShown(station, "Panel_Bubble") == 0, move,
                     "marks are left on the machine");
        robot.expect(station.isFinished(), move, "the clean machine brought no result");
    }
}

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
        robot.letGo();
        return expectTool(robot, station, tool);
    }
}

float amount(DrinkForm& station) { return std::strtof(station.find<Label>("Label_Coin")->string().c_str(), nullptr); }

void sell(Robot& robot, DrinkForm& station) {
    if (const Widget* drink = robot.reachable("Img_Bought_Drink")) {
        robot.shot("drinks-delivery");
        const int chimes = robot.sounds->timesPlayed(SOUND_ITEM_LANDED);
        robot.drag(drink, station.find("Panel_Hero_Rect")->worldBox().center());
        robot.wait(0.7f);
        robot.expect(robot.sounds->timesPlayed(SOUND_ITEM_LANDED) == chimes + 1 && !drink->isVisible(),
                     "handing the drink to the customer", "the customer did not take it");
        return;
    }
    const Node* tray = station.find("Img_Tray");
    if (!tray->isVisible() || tray->hasActions()) return;
    Node* bubble = station.find("Panel_Hero")->childByName("Image_Dialog");
    robot.require(bubble->scale().x > 0, "the order is not shown");
    const std::string wanted = bubble->find<ImageView>("Image_Item")->picture().name();
    for (int slot = 1; slot <= 9; ++slot) {
        if (station.find<ImageView>(format("Img_Drink_%d", slot))->picture().name() != wanted) continue;
        const float before = amount(station);
        if (!robot.tap(format("Btn_Item_%d", slot))) continue;
        robot.wait(0.6f);
        const std::string move = "pressing the button of the wanted drink";
        robot.expect(station.seek("Img_Bought_Drink") != nullptr, move, "no drink came out");
        robot.expect(amount(station) < before, move, "the price was not taken from the money in the machine");
        return;
    }
    const float before = amount(station);
    if (!robot.drag(dynamic_cast<Widget*>(tray->children().back().get()),
                    station.find("Panel_Drink")->worldBox().center(), [&] { robot.shot("drinks-sell"); }))
        return;
    robot.wait(0.7f);
    robot.expect(amount(station) > before, "dropping a coin into the slot", "the display does not count it");
}

const Script<DrinkForm> script([](Robot& robot, DrinkForm& station) {
    if (station.mode == MODE_SELL) return sell(robot, station);
    if (!station.find("Img_Tray")->hasActions()) wash(robot, station);
});

} // namespace
} // namespace game
