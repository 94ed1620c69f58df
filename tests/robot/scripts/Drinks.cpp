#include "Classes/stations/DrinkForm.h"
#include "tests/robot/scripts/Effects.h"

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
    if (tool < 3) robot.expect(!station.isFinished(), move, "the result came before the machine was wiped clean");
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

constexpr float kHalfACent = 0.005f;

float amount(DrinkForm& station) { return std::strtof(station.find<Label>("Label_Coin")->string().c_str(), nullptr); }
/// The price on the drink's button, as the child sees it.
float priceOf(DrinkForm& station, int slot) {
    Node* tag = station.find(format("Img_PriceBg_%d", slot));
    return std::strtof(tag->find<Label>("Label_Price")->string().c_str(), nullptr);
}

/// What one visit has done so far: the script is called afresh for every move.
struct Visit {
    int delivered = 0;
    /// The order, counted by the drinks delivered before it, in which a wrong button was pressed.
    int wrongPressedIn = -1;
};

/// The customer who stands at the machine, who says so when a drink is wrong.
const RoleArmature& customerOf(const Robot& robot, DrinkForm& station) {
    for (const auto& child : station.find("Panel_Hero")->children()) {
        if (const auto* customer = dynamic_cast<const RoleArmature*>(child.get())) return *customer;
    }
    robot.fail("no customer stands at the machine");
}

/// The sign that a wrong drink was chosen, on the layer that it lays over the screen, or null.
const Node* errorSign(DrinkForm& station) {
    for (const auto& layer : station.children()) {
        for (const auto& child : layer->children()) {
            const auto* image = dynamic_cast<const ImageView*>(child.get());
            if (image && image->picture().name() == "imgs/common/ui_error_tips.png") return image;
        }
    }
    return nullptr;
}

/// Another drink that the money pays for: the customer says it is wrong, a sign stops every touch for 2 s, and
/// nothing is sold.
void pressWrongButton(Robot& robot, DrinkForm& station, const Widget* wrong, const Widget* wanted) {
    // Reads the game's data: the animal of the customer, whose line it is.
    const std::string voice = customerOf(robot, station).role->Name + "_wrong";
    const int complaints = played(robot, voice);
    const float before = amount(station);
    const std::string picture = station.find("Image_Dialog")->find<ImageView>("Image_Item")->picture().name();
    if (!robot.tap(wrong)) return;
    robot.shot("drinks-wrong", 0.5f);
    robot.wait(1);
    const std::string move = "pressing the button of a drink that was not asked for";
    robot.expect(hasPlayedOnceSince(robot, voice, complaints), move, "the customer did not say it is wrong");
    robot.expect(errorSign(station) && errorSign(station)->isShown(), move, "no error sign shows");
    robot.expect(!robot.reach(wanted), move, "the machine takes touches under the sign");
    robot.expect(!station.seek("Img_Bought_Drink"), move, "a drink came out");
    robot.expect(amount(station) == before, move, format("the machine holds %.2f, not %.2f", amount(station), before));
    robot.wait(1.2f);
    robot.expect(!errorSign(station) && robot.reach(wanted), move, "the sign still stops the touches after 2 s");
    robot.expect(station.find("Image_Dialog")->find<ImageView>("Image_Item")->picture().name() == picture, move,
                 "the customer wants another drink now");
}

void sell(Robot& robot, DrinkForm& station) {
    auto& visit = memoryOf<Visit>(station);
    if (const Widget* drink = robot.reachable("Img_Bought_Drink")) {
        robot.shot("drinks-delivery");
        const int chimes = played(robot, "item_landed");
        robot.drag(drink, station.find("Panel_Hero_Rect")->worldBox().center());
        robot.wait(0.7f);
        robot.expect(hasPlayedOnceSince(robot, "item_landed", chimes) && !drink->isVisible(),
                     "handing the drink to the customer", "the customer did not take it");
        ++visit.delivered;
        return;
    }
    const Node* tray = station.find("Img_Tray");
    if (!tray->isVisible() || tray->hasActions()) return;
    Node* bubble = station.find("Panel_Hero")->childByName("Image_Dialog");
    robot.require(bubble->scale().x > 0, "the order is not shown");
    const std::string wanted = bubble->find<ImageView>("Image_Item")->picture().name();
    const auto isWanted = [&](int slot) {
        return station.find<ImageView>(format("Img_Drink_%d", slot))->picture().name() == wanted;
    };
    for (int slot = 1; slot <= 9; ++slot) {
        const Widget* button = isWanted(slot) ? robot.reachable(format("Btn_Item_%d", slot)) : nullptr;
        if (!button) continue;
        // Once in each order, a drink that the money pays for, but not the one asked for, is pressed first.
        if (visit.wrongPressedIn != visit.delivered) {
            for (const int other : robot.inSomeOrder(std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9})) {
                const Widget* wrong = isWanted(other) ? nullptr : robot.reachable(format("Btn_Item_%d", other));
                if (!wrong) continue;
                visit.wrongPressedIn = visit.delivered;
                return pressWrongButton(robot, station, wrong, button);
            }
        }
        robot.shot("drinks-paid");
        const float before = amount(station), price = priceOf(station, slot);
        if (!robot.tap(button)) continue;
        robot.wait(0.6f);
        const std::string move = "pressing the button of the wanted drink";
        const auto* drink = station.seek<ImageView>("Img_Bought_Drink");
        robot.expect(drink && drink->picture().name() == wanted, move, "the drink asked for did not come out");
        robot.expect(std::abs(amount(station) - (before - price)) < kHalfACent, move,
                     format("the machine holds %.2f after a drink of %.2f for %.2f", amount(station), price, before));
        return;
    }
    const float before = amount(station);
    std::vector<Node*> onTray;
    for (const auto& child : tray->children()) {
        const auto* coin = dynamic_cast<const ImageView*>(child.get());
        if (coin && coin->picture().name().starts_with("ani_drink_coin") && robot.reach(coin))
            onTray.push_back(child.get());
    }
    if (onTray.empty()) return;
    if (!robot.drag(&robot.as<Widget>(robot.inSomeOrder(onTray).front(), "dropping a coin into the slot"),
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
