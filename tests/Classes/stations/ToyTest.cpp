/*
 * Plays the repair and the selling of toys with a simulated finger and counts finished toys and
 * sounds to see that each step happens once. A repair starts from a tap on a damaged toy, and a
 * toy to be sold goes into the box of the current order. The last tests replace the table of toys
 * and play both windows in turn, to see that unusual rows do not stop them.
 */
#include "Classes/stations/ToyForm.h"
#include "tests/robot/scripts/Toys.h"
#include "tests/support/Testing.h"

namespace game {
namespace {

struct Repairs : OpenWindow<ToyForm> {
    /// The damaged toys come in the order of the kinds of repair.
    explicit Repairs(ToyForm::RepairType type) : OpenWindow(WINDOW_ID_TOY_SUPPLY) {
        wait(1.1f);
        // The kind of repair serves as the index of the toy; at() throws if there is no toy for
        // it.
        tap(form->getDamagedToys().at(type)->image);
        wait(2.1f);
    }
};

TEST(ToyRepair, OneRunsAtATimeAndThereIsNoFourthStitch) {
    Repairs game(ToyForm::Sewing);
    const ItemWidget* other = game.form->getDamagedToys().back();
    // A repair is running, so a click on another toy must not start a second one, which would take
    // that toy off the shelf.
    game.click(other->image->worldPosition());
    EXPECT_TRUE(other->image->isVisible());

    game.playUntil([&] { return game.sounds->timesPlayed(SOUND_APPEARS) == 3; });
    // Looks at every step from the third stitch until the toy is done, since a needle offered for
    // a moment only would slip past a single check at the end.
    while (doneItems(*game.form) == 0) {
        ASSERT_EQ(game.reachable("Img_Neelde"), nullptr);
        game.step();
    }
    EXPECT_TRUE(game.form->getDamagedToys().front()->image->isVisible());
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_ITEM_LANDED), 3 + 1);
}

TEST(ToyRepair, TheRagMustCleanTheToyAndThenFinishesOnce) {
    Repairs game(ToyForm::Wiping);
    const auto* rag = game.form->find<Widget>("Img_Rag");
    // Drops the rag on the toy without rubbing it, which must neither finish the repair nor leave
    // the wiping sound running.
    game.drag(rag, {480, 320});
    game.wait(2);
    EXPECT_EQ(doneItems(*game.form), 0);
    EXPECT_TRUE(game.sounds->loops.empty());

    ASSERT_TRUE(game.grab(rag));
    rubToy(game);
    game.letGo();
    // Touches the rag again once the toy is clean. A second finish would add to the sounds of
    // landing counted below.
    game.click(rag->worldPosition());
    game.wait(2.5f);
    EXPECT_EQ(doneItems(*game.form), 1);
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_ITEM_LANDED), 1 + 1);
}

TEST(ToySelling, OnlyTheWantedKindGoesIntoTheBox) {
    OpenWindow<ToyForm> game(WINDOW_ID_TOY_SELL);
    game.wait(1.6f);
    for (int order = 0; order < 3; ++order) {
        const ItemWidget* wanted = game.draggable().front();
        // Two neighboring IDs share an order: 1 and 2 give 0, 3 and 4 give 1, 5 and 6 give 2.
        EXPECT_EQ((wanted->itemID - 1) / 2, order);
        const ItemWidget* other = game.form->getItems()[order == 2 ? 4 : 11];
        // The unwanted toy is aimed at the wanted one's target, the box, and the number of toys
        // done must not change.
        if (!other->hasDone) game.flick(other->image, wanted->target->worldPosition());
        EXPECT_EQ(doneItems(*game.form), order);

        game.flick(wanted);
        // After 2.4 seconds nothing can be dragged, and even the last order is not finished yet;
        // the next 1.3 seconds bring the new order or the end.
        game.wait(2.4f);
        EXPECT_TRUE(game.draggable().empty());
        EXPECT_FALSE(game.form->isFinished());
        game.wait(1.3f);
    }
    EXPECT_TRUE(game.form->isFinished());
}

// Only the ID, the panel, the kind of repair and the number of chips differ between rows; name has
// to complete the name of a repair panel.
std::string toyRow(int id, const char* name, ToyForm::RepairType repair, int chips) {
    return format(R"({"ID": %d, "Name": "", "Key": "", "ConfigName": "Panel_teddy", "ConfigCount": 1, "Shaddow": "",
        "StandScale": 100, "TargetScale": 100, "BigIcon": "imgs/toy/ball.png", "DamageIcon": "imgs/toy/ball.png",
        "SmallIcon": "imgs/toy/ball.png", "RepairConfigName": "Panel_Repair_%s", "RepiareMask": "toy_dirt_ball.png",
        "RepairType": %d, "ChipsCount": %d})",
                  id, name, repair, chips);
}

/// Plays both windows to their end with a table of these rows.
void playWithToys(const std::string& rows) {
    // Declared before the robot and so destroyed after it, as the game is given its address.
    TemporaryFolder assets;
    assets.write("config/Toy.json", "[" + rows + "]");
    Robot robot;
    robot.launchIntoHall(&assets);
    for (const WINDOW_ID id : {WINDOW_ID_TOY_SUPPLY, WINDOW_ID_TOY_SELL}) {
        robot.openWindow(id);
        // A throw is reported with the number of the window, and the loop still goes on to the
        // other one.
        EXPECT_NO_THROW(robot.playUntil([&] { return robot.window() != id; })) << "window " << id;
    }
}

TEST(ToyStation, EndsWithTwoToysToWipeAndOneOfTooFewChips) {
    std::string rows;
    for (int id = 1; id <= 4; ++id) rows += toyRow(id, "ball", ToyForm::Wiping, 0) + ",";
    // The rows end without a comma, since they are put between brackets as they are.
    playWithToys(rows + toyRow(5, "robot", ToyForm::Chips, 2) + "," + toyRow(6, "robot", ToyForm::Chips, 2));
}

TEST(ToyStation, EndsWithEmptyShelves) { playWithToys(""); }

} // namespace
} // namespace game
