#include "tests/robot/scripts/Toys.h"

#include "Classes/stations/ToyForm.h"
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

/// A little longer than a repair takes to fly back to its shelf.
constexpr float kRepairClosingSeconds = 1.2f;

/// The toy being repaired, so that its return to the shelf can be checked.
struct Visit {
    /// With the form's address, which may be that of an earlier one, this tells a visit from the last.
    std::vector<ToyWidget*> damaged;
    const ToyWidget* repairing = nullptr;
    bool triedWrongToy = false;
};

Visit& visitOf(const ToyForm& form) {
    auto& visit = memoryOf<Visit>(form);
    if (visit.damaged != form.getDamagedToys()) {
        visit = {};
        visit.damaged = form.getDamagedToys();
    }
    return visit;
}

/// The tear's stage that shows, 1 to 4, or 0 for none.
int tearStage(Node& toy) {
    for (int stage = 1; stage <= 4; ++stage) {
        if (toy.find(format("Img_Repair_Damage%d", stage))->isVisible()) return stage;
    }
    return 0;
}

void sew(Robot& robot, Node& toy, const Widget* needle) {
    const RefPtr<Node> held = &toy; // The repair goes away after the last stitch.
    const int stage = tearStage(toy);
    if (stage == 2) robot.shot("toys-sewing");
    if (!robot.drag(needle, toy.find("Img_Repair_Damage1")->worldPosition())) return;
    const double start = robot.gameSeconds();
    robot.waitUntil([&] { return tearStage(*held) != stage || robot.gameSeconds() - start > 5; });
    robot.expect(tearStage(*held) == stage + 1, "stitching the tear",
                 format("the tear still shows stage %d", tearStage(*held)));
}

void repair(Robot& robot, ToyForm& form) {
    if (form.find("Img_Tray")->hasActions()) return;
    if (const Widget* needle = robot.reachable("Img_Neelde")) {
        for (const auto& toy : form.find("ui/UI_Toy_Repair.csb")->children()) {
            if (toy->isVisible()) return sew(robot, *toy, needle);
        }
    } else if (robot.grab(robot.reachable("Img_Rag"))) {
        const int chimes = played(robot, "item_landed");
        rubToy(robot);
        robot.letGo();
        // One rub over the whole toy takes all of the dirt off.
        return robot.expect(hasPlayedOnceSince(robot, "item_landed", chimes), "wiping the toy with the rag",
                            "it is not clean");
    }
    const auto& chips = form.getChipPieces();
    for (const ItemWidget* piece : chips) {
        if (!robot.drag(piece, [&] { robot.shot("toys-chips"); })) continue;
        const std::string move = "putting a chip back on the toy";
        robot.expect(piece->hasDone && !piece->image->isVisible(), move, "the piece was not taken");
        robot.expect(piece->target->isVisible(), move, "the toy does not show it in its place");
        // The toy goes back to its shelf with its last chip, and not before.
        const bool isLast = std::ranges::all_of(chips, [](const ItemWidget* chip) { return chip->hasDone; });
        const Node* repair = form.find("Panel_Repair");
        if (isLast)
            return expectSoon(
                robot, [&] { return !repair->isVisible(); }, move, "the repair stays open");
        robot.wait(kRepairClosingSeconds);
        robot.expect(repair->isVisible(), move, "the repair closed with chips still missing");
        return;
    }
}

/// Each toy that came back from its repair is whole on its shelf.
void expectRepaired(Robot& robot, Visit& visit) {
    const ToyWidget* toy = std::exchange(visit.repairing, nullptr);
    if (!toy) return;
    robot.expect(toy->hasDone && toy->image->picture().name() == toy->record->BigIcon && toy->image->isVisible() &&
                     !toy->isEnabled(),
                 format("repairing toy %d", toy->itemID), "it is not whole on its shelf");
}

/// A toy of another kind than the one ordered goes back to its shelf.
void tryWrongToy(Robot& robot, ToyForm& form, Visit& visit) {
    visit.triedWrongToy = true;
    const auto wrong = std::ranges::find_if(
        form.getItems(), [&](const auto& toy) { return !toy->target && !toy->hasDone && robot.reach(toy->image); });
    if (wrong == form.getItems().end()) return;
    const ItemWidget* toy = wrong->get();
    if (!robot.drag(toy->image, form.find("Img_Box")->worldBox().center())) return;
    robot.wait(0.3f);
    robot.expect(!toy->hasDone && distance(toy->image->position(), toy->getDefaultPosition()) < 1,
                 "dragging a toy that was not ordered onto the box", "it did not go back to its shelf");
}

void pack(Robot& robot, ToyForm& form, Visit& visit) {
    if (form.find("Img_Box")->hasActions()) return;
    if (!visit.triedWrongToy) return tryWrongToy(robot, form, visit);
    const auto& toys = form.getItems();
    for (const auto& toy : robot.inSomeOrder(std::vector<RefPtr<ItemWidget>>(toys.begin(), toys.end()))) {
        if (toy->target) robot.shot("toys-sell", 0.6f);
        if (!robot.drag(toy.get())) continue;
        const std::string move = format("dragging the ordered toy %d onto the box", toy->itemID);
        robot.expect(toy->hasDone && !toy->image->isVisible() && form.find("Img_Box")->childByTag(1000), move,
                     "it is not in the box");
        return robot.shot("toys-packed", 1.3f);
    }
}

const Script<ToyForm> script([](Robot& robot, ToyForm& form) {
    Visit& visit = visitOf(form);
    if (form.find("Panel_Repair")->isVisible()) return repair(robot, form);
    expectRepaired(robot, visit);
    for (ToyWidget* toy : robot.inSomeOrder(form.getDamagedToys())) {
        if (toy->isEnabled()) robot.shot("toys-damaged", 1.5f);
        if (!robot.tap(toy->image)) continue;
        robot.wait(0.1f);
        robot.expect(form.find("Panel_Repair")->isVisible() && !toy->image->isVisible(),
                     format("tapping the damaged toy %d", toy->itemID), "its repair did not open");
        visit.repairing = toy;
        return;
    }
    if (form.mode == MODE_SELL) pack(robot, form, visit);
});

} // namespace
} // namespace game
