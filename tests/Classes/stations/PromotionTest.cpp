#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/SaveManage.h"
#include "Classes/stations/PromotionForm.h"
#include "tests/robot/scripts/Choices.h"
#include "tests/support/Testing.h"

namespace game {
namespace {

struct Promotion : OpenWindow<PromotionForm> {
    Promotion() : OpenWindow(WINDOW_ID_PROMOTION) { wait(1.6f); }

    void openBoard() {
        waitAndTap("Panel_Board_Click");
        wait(1.6f);
    }
    void pick(int row) {
        tap(choiceInRow(*this, *form, row, "Btn_List_Up", "Btn_List_Down"));
        wait(0.6f);
    }
    void reopen() {
        openWindow(WINDOW_ID_PROMOTION);
        form = dynamic_cast<PromotionForm*>(topScreen());
    }
    Color boardColor() const { return form->find("Img_WhiteBoard")->color(); }
    /// Every picture of the display and the board.
    std::string pictures() const {
        std::string names = form->find<ImageView>("Img_Pormotion_Group")->picture().name();
        for (const auto& part : form->find("Panel_Board")->children())
            names += " " + static_cast<ImageView*>(part.get())->picture().name();
        return names;
    }
};

const PromotionItem& color(int index) {
    return *ItemList::getInstance()->getPromotionByClassAndID(PROMOTION_COLOR, index);
}

TEST(PromotionBoard, ComesBackAfterARestartButTheDoneButtonMustBeEarnedAgain) {
    const TemporaryFolder folder;
    Promotion game;
    KeyValueStore::instance().open(folder.path / "save");
    const std::string plain = game.pictures();
    game.playUntil([&] { return game.form->isFinished(); });
    const std::string designed = game.pictures();
    const Color tint = game.boardColor();
    EXPECT_NE(designed, plain);

    KeyValueStore::instance().open(folder.path / "another");
    game.reopen();
    EXPECT_EQ(game.pictures(), plain);
    KeyValueStore::instance().open(folder.path / "save");
    game.reopen();
    EXPECT_EQ(game.pictures(), designed);
    EXPECT_EQ(game.boardColor(), tint);

    game.wait(1.6f);
    game.openBoard();
    game.pick(0);
    EXPECT_FALSE(game.form->find("Btn_Close")->isVisible());
}

TEST(PromotionBoard, AVideoUnlocksAChoiceForTheRunOnly) {
    Promotion game;
    game.openBoard();
    game.pick(2);
    game.waitAndTap("Btn_Video");
    game.waitUntil([] { return findForm<Form>(WINDOW_ID_BUY_SUCCESS) != nullptr; });
    const Node* badge = game.form->find<ListView>("List_Tools")->items()[2]->find("Img_Video_Lock");
    EXPECT_TRUE(badge->isVisible());
    game.click({480, 320});
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(game.boardColor(), color(1).Color);
    game.pick(2);
    EXPECT_EQ(game.boardColor(), color(3).Color);
    EXPECT_TRUE(PromotionForm::isLocked(color(6)));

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
    finishWatchView(); // As from the menu's own video.
    game.wait(1);
    EXPECT_TRUE(PromotionForm::isLocked(color(3)));
    EXPECT_EQ(findForm<Form>(WINDOW_ID_BUY_SUCCESS), nullptr);
}

TEST(PromotionBoard, ShrugsOffUnknownSavesUnknownVideosAndArrowsWithNothingToScroll) {
    Promotion game;
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_PROMOTION_COLOR, 99);
    game.reopen();
    EXPECT_EQ(game.boardColor(), color(1).Color);

    game.form->finishVideoWatch("no such choice");
    game.wait(1.6f);
    EXPECT_EQ(game.topScreen(), game.form);

    game.openBoard();
    auto* list = game.form->find<ListView>("List_Tools");
    list->setInnerSize({});
    ASSERT_TRUE(game.tap("Btn_List_Down"));
    EXPECT_EQ(list->offset(), 0);
}

} // namespace
} // namespace game
