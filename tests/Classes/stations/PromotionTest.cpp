/*
 * Opens the promotion window, makes choices on its board as a player would and compares the
 * pictures, the board's color, the saves and the locks with what was chosen. The helpers build on
 * one another: the board is opened first, then a class of choices, then a row of the list, with
 * waits for the screen to settle. Colors are the class shown when the board opens. What is chosen
 * goes through the key-value store, so a test can exchange the store and open the window again to
 * tell saved state from state in memory.
 */
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/SaveManage.h"
#include "Classes/stations/PromotionForm.h"
#include "tests/robot/scripts/Choices.h"
#include "tests/support/Testing.h"

namespace game {
namespace {

struct Promotion : OpenWindow<PromotionForm> {
    // Waits until the window has come in, so that a test can tap at once.
    Promotion() : OpenWindow(WINDOW_ID_PROMOTION) { wait(1.6f); }

    void openBoard() {
        waitAndTap("Panel_Board_Click");
        wait(1.6f);
    }
    // The buttons are told apart by their tags, which hold the class, and not by their names. Any
    // one of them leads to the parent of them all. A failed ASSERT leaves only this helper and not
    // the test that called it.
    void openClass(PromotionClass cls) {
        auto* classes = form->find<ScrollView>("ScrollView_1");
        for (Node* button : classes->find("Btn_Item_1")->parent()->children()) {
            if (button->tag() != cls) continue;
            // The button may lie outside the visible part of the list, where a tap would not reach
            // it.
            scrollIntoView(*this, static_cast<Widget*>(button), classes, "Btn_ScrollView_Up", "Btn_ScrollView_Down");
            ASSERT_TRUE(tap(static_cast<Widget*>(button)));
        }
        wait(0.8f);
    }
    // Rows count from 0 while the colors' indices count from 1, so row 2 is color(3).
    void pick(int row) {
        tap(choiceInRow(*this, *form, row, "Btn_List_Up", "Btn_List_Down"));
        wait(0.6f);
    }
    // The form has to be fetched again, because the old pointer does not follow to the newly
    // opened screen.
    void reopen() {
        openWindow(WINDOW_ID_PROMOTION);
        form = dynamic_cast<PromotionForm*>(topScreen());
    }
    Color boardColor() const { return form->find("Img_WhiteBoard")->color(); }
    /// Every picture of the display and the board.
    std::string pictures() const {
        // Joins the names into one string, so that two designs can be compared at once. Each child
        // of the board has to be an ImageView, as the cast is not checked.
        std::string names = form->find<ImageView>("Img_Pormotion_Group")->picture().name();
        for (const auto& part : form->find("Panel_Board")->children())
            names += " " + static_cast<ImageView*>(part.get())->picture().name();
        return names;
    }
};

// The index must exist in the table, because the result is dereferenced unchecked. color(1) is
// what the board shows with nothing saved.
const PromotionItem& color(int index) {
    return *ItemList::getInstance()->getPromotionByClassAndID(PROMOTION_COLOR, index);
}

TEST(PromotionBoard, ComesBackAfterARestartButTheDoneButtonMustBeEarnedAgain) {
    const TemporaryFolder folder;
    Promotion game;
    // From here on the design is saved in the test's own folder, which is declared before the game
    // and so outlives it.
    KeyValueStore::instance().open(folder.path / "save");
    const std::string plain = game.pictures();
    game.playUntil([&] { return game.form->isFinished(); });
    const std::string designed = game.pictures();
    const Color tint = game.boardColor();
    EXPECT_NE(designed, plain);

    // With an empty store the board has to be plain again. This shows that the design which
    // returns below comes from the save and was not kept in memory.
    KeyValueStore::instance().open(folder.path / "another");
    game.reopen();
    EXPECT_EQ(game.pictures(), plain);
    KeyValueStore::instance().open(folder.path / "save");
    game.reopen();
    EXPECT_EQ(game.pictures(), designed);
    EXPECT_EQ(game.boardColor(), tint);

    game.wait(1.6f);
    game.openBoard();
    // One choice is not enough to bring the button back, although the whole design has been
    // restored.
    game.pick(0);
    EXPECT_FALSE(game.form->find("Btn_Close")->isVisible());
}

TEST(PromotionBoard, AStickerLeavesTheListWithTheFingerAndLandsOnThePlaceItIsDroppedOn) {
    Promotion game;
    game.openBoard();
    game.openClass(PROMOTION_STICKER);
    Widget* icon = choiceInRow(game, *game.form, 1, "Btn_List_Up", "Btn_List_Down");
    const PromotionItem& sticker = *ItemList::getInstance()->getPromotionByClassAndID(PROMOTION_STICKER, icon->tag());
    // A locked sticker would lead to the offer of a video instead of being placed.
    ASSERT_FALSE(PromotionForm::isLocked(sticker));
    ASSERT_NE(sticker.Index, 1); // What the places show with nothing saved.
    const auto* place = game.form->find<ImageView>("Img_Board_Item_1");
    const auto* dragged = game.form->find<ImageView>("Img_DragIcon");
    // The point where a finger can touch the icon. It has to be reachable, as the result is
    // dereferenced unchecked.
    const Vec2 start = *game.reach(icon);
    const Vec2 goal = place->worldBox().center();
    // Counts the particle effects on the form. The test compares with the number before the drop,
    // since others may be running.
    const auto sparkles = [&] {
        return std::ranges::count_if(game.form->children(),
                                     [](const auto& child) { return dynamic_cast<ParticleSystem*>(child.get()); });
    };
    const auto before = sparkles();
    const int chimes = game.sounds->timesPlayed(SOUND_CHOICE_APPLIED);

    // The checks run in the middle of the drag, while the finger still holds the sticker.
    ASSERT_TRUE(game.drag(icon, goal, [&] {
        EXPECT_FALSE(icon->isShown() && icon->opacity() > 0) << "the icon stays in the list";
        EXPECT_TRUE(dragged->isShown());
        EXPECT_EQ(dragged->picture().name(), sticker.BigIcon);
        // The point 35 percent of the way along, where the finger is by then: from x 100 to x 300
        // that would be x 170.
        EXPECT_TRUE(dragged->worldBox().contains(mix(start, goal, 0.35f)));
    }));
    EXPECT_TRUE(icon->isShown() && icon->opacity() > 0);
    EXPECT_EQ(place->picture().name(), sticker.BigIcon);
    EXPECT_EQ(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_PROMOTION_ITEM1, 0), sticker.Index);
    EXPECT_EQ(sparkles(), before + 1);
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_CHOICE_APPLIED), chimes + 1);

    // Dropped beside the board, it goes back to the list and changes nothing.
    Widget* other = choiceInRow(game, *game.form, 0, "Btn_List_Up", "Btn_List_Down");
    // The corner of the screen is far from each place on the board.
    ASSERT_TRUE(game.drag(other, {5, 5}));
    EXPECT_EQ(place->picture().name(), sticker.BigIcon);
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_CHOICE_APPLIED), chimes + 1);
}

TEST(PromotionBoard, SlidesNoStickerHintWhileAStickerIsHeldAndOnlyASecondAfterItIsLetGo) {
    Promotion game;
    game.openBoard();
    const Node* finger = hints().find("Hint_Track");
    game.openClass(PROMOTION_STICKER);
    ASSERT_FALSE(finger->isVisible());
    ASSERT_TRUE(game.grab(choiceInRow(game, *game.form, 0, "Btn_List_Up", "Btn_List_Down")));
    game.slideTo({5, 5});
    // Twice as long as the hint needs after the lift, so it would have shown by now if holding did
    // not stop it.
    game.wait(2);
    EXPECT_FALSE(finger->isVisible());
    game.letGo(); // Beside the board: the sticker goes back to the list.
    game.wait(0.9f);
    EXPECT_FALSE(finger->isVisible());
    // Brackets the one second: hidden 0.9 seconds after the lift, visible after 1.1.
    game.wait(0.2f);
    EXPECT_TRUE(finger->isVisible());
}

TEST(PromotionBoard, AVideoUnlocksAChoiceForTheRunOnly) {
    Promotion game;
    game.openBoard();
    game.pick(2);
    game.waitAndTap("Btn_Video");
    // Success is reported in a window of its own. The badge stays until that window is clicked
    // away, and even then the color is not applied: it takes a second pick.
    game.waitUntil([] { return findForm<Form>(WINDOW_ID_BUY_SUCCESS) != nullptr; });
    const Node* badge = game.form->find<ListView>("List_Tools")->items()[2]->find("Img_Video_Lock");
    EXPECT_TRUE(badge->isVisible());
    game.click({480, 320});
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(game.boardColor(), color(1).Color);
    game.pick(2);
    EXPECT_EQ(game.boardColor(), color(3).Color);
    // The video opens only the choice it was watched for.
    EXPECT_TRUE(PromotionForm::isLocked(color(6)));

    // Stands for a new run, after which the same color is locked again.
    Permission::getInstance()->resetVideoLocks();
    EXPECT_TRUE(PromotionForm::isLocked(color(3)));
    EXPECT_FALSE(Permission::getInstance()->getItemPermission(color(3).KEY));
}

TEST(PromotionBoard, AVideoOfferClosedUnwatchedUnlocksNothingWhenAnotherVideoEnds) {
    Promotion game;
    game.openBoard();
    game.pick(2);
    game.waitAndTap("Btn_Close");
    game.wait(1);
    // The end of a video reaches the promotion form whoever asked for it, so a closed offer must
    // have forgotten its choice.
    finishWatchView(); // As from the menu's own video.
    game.wait(1);
    EXPECT_TRUE(PromotionForm::isLocked(color(3)));
    EXPECT_EQ(findForm<Form>(WINDOW_ID_BUY_SUCCESS), nullptr);
}

TEST(PromotionBoard, ShrugsOffUnknownSavesUnknownVideosAndArrowsWithNothingToScroll) {
    Promotion game;
    // No color has this index, so the board falls back on the first one.
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_PROMOTION_COLOR, 99);
    game.reopen();
    EXPECT_EQ(game.boardColor(), color(1).Color);

    game.form->finishVideoWatch("no such choice");
    game.wait(1.6f);
    EXPECT_EQ(game.topScreen(), game.form);

    game.openBoard();
    auto* list = game.form->find<ListView>("List_Tools");
    // With no inner size there is nothing to scroll, and the arrow must leave the offset at 0.
    list->setInnerSize({});
    ASSERT_TRUE(game.tap("Btn_List_Down"));
    EXPECT_EQ(list->offset(), 0);
}

} // namespace
} // namespace game
