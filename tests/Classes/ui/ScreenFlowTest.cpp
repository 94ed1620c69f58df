// Forms, the message box, the menu, the guides, and the way from one screen to the next.
#include "Classes/Entity/Progress.h"
#include "Classes/ui/ForceGuideForm.h"
#include "Classes/ui/GameScene.h"
#include "Classes/ui/MiniGameLauncher.h"
#include "Classes/ui/NavMenuForm.h"
#include "tests/support/Testing.h"

namespace game {
namespace {

// Plays the game through simulated taps, back-key presses and waits, then checks which window,
// message, music and host calls came of it. The fixture's constructor brings the game into the
// hall before a test body runs, while the Start tests launch a Robot themselves to see the title
// screen. A button is looked up by name, turned into a point and clicked there, so a point taken
// early can still be clicked after its button stops answering. Results appear as game time passes,
// which makes the order of tap, wait and look part of each test. The parameterized test at the end
// sends each row of a button table through a trip to the mini-games.
struct Flow : testing::Test, Robot {
    Flow() { launchIntoHall(); }

    Vec2 centerOf(std::string_view name) { return *reach(reachable(name)); }
    std::string message() {
        return findForm<AlertDialog>(WINDOW_ID_ALERT_DIALOG)
            ->find("Panel_Dialog")
            ->find<Label>("Label_Content")
            ->string();
    }
};

TEST(Start, TheTitleFollowsTheLoadingBarAndItsButtonStartsOneGame) {
    Robot robot;
    robot.launch();
    robot.wait(1.05f);
    // At 1.05 s the bar is full and still in the scene; the title's music is looked for 0.1 s
    // later.
    EXPECT_EQ(robot.scene().find<Slider>("Slider_Loading")->percent(), 100);
    robot.wait(0.1f);
    EXPECT_TRUE(robot.sounds->isPlayingMusic(MUSIC_TITLE));
    EXPECT_TRUE(robot.tap("Panel_StartBtn"));
    // The second tap has to find nothing that takes it, or one visitor could start two games.
    EXPECT_FALSE(robot.tap("Panel_StartBtn"));
    robot.wait(1.1f);
    EXPECT_EQ(robot.window(), WINDOW_ID_HALL);
    EXPECT_TRUE(robot.sounds->isPlayingMusic(MUSIC_HALL));
}

TEST(Start, TheStartAndTheMiniGamesShutEachOtherOutWhicheverIsTappedFirst) {
    for (const bool miniGameFirst : {false, true}) {
        SCOPED_TRACE(miniGameFirst ? "the mini-games first" : "the start first");
        Robot robot;
        robot.launch();
        robot.waitUntil([&] { return robot.reachable("Panel_StartBtn") && robot.reachable("Img_MiniGame"); });
        // Read before the clicks as a baseline, so that visits counted earlier, such as in the
        // loop's first pass, do not matter.
        const int visits = miniGameVisits();
        // Both points are taken before the first click, since the other button may be out of reach
        // afterwards and reach would then have nothing to dereference.
        const Vec2 start = *robot.reach(robot.reachable("Panel_StartBtn"));
        const Vec2 miniGames = *robot.reach(robot.reachable("Img_MiniGame"));
        robot.click(miniGameFirst ? miniGames : start);
        robot.wait(0.1f);
        robot.click(miniGameFirst ? start : miniGames);
        robot.wait(1.5f);
        EXPECT_EQ(miniGameVisits(), visits);
        EXPECT_EQ(robot.window(), WINDOW_ID_HALL);
    }
}

TEST_F(Flow, AWindowOpensAfterFourSecondsWithItsMusicAndItsAds) {
    RecordingHost& host = RecordingHost::install();
    GameScene::running()->showWinForm(WINDOW_ID_BARROW);
    // This stops just short of the four seconds. A back key pressed here must not bring the window
    // early, and 0.1 s later, at 4.05 s, it has to be there.
    wait(3.95f);
    pressBackKey();
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_BARROW), nullptr);
    EXPECT_EQ(reachable("Btn_Open"), nullptr);
    wait(0.1f);
    EXPECT_NE(reachable("Btn_Back"), nullptr);
    EXPECT_TRUE(sounds->isPlayingMusic(MUSIC_STATION));
    EXPECT_EQ(host.timesCalled("showPopAD"), 1);
    // The banner has to be the last call recorded, so the pop-up ad is asked for before it.
    EXPECT_EQ(host.calls.back(), "showBannerAD()");
}

TEST_F(Flow, AMessageBoxReportsItsFirstAnswerOnceAndKeepsTheBackKey) {
    std::vector<int> answers;
    AlertDialog::createDialog(MESSAGE_LEAVE_HALL, true, [&](int answer) { answers.push_back(answer); })->show();
    wait(0.3f);
    pressBackKey();
    // centerOf dereferences what it finds, so this also needs the box to have outlived the back
    // key.
    const Vec2 yes = centerOf("Btn_Yes"), no = centerOf("Btn_No");
    // Pass 0 clicks Yes and pass 1 clicks No, and so on in turn, while each pass also closes the
    // form again if it is still found. The one answer left in the list must be the first.
    for (int i = 0; i < 30; ++i) {
        click(i % 2 ? no : yes);
        if (auto* dialog = findForm<AlertDialog>(WINDOW_ID_ALERT_DIALOG)) dialog->closeForm(nullptr);
        step();
    }
    EXPECT_EQ(answers, std::vector<int>{AlertDialogButton_Yes});
    EXPECT_EQ(scene().seek("Img_Dialog"), nullptr);
}

TEST_F(Flow, AMessageBoxIsBuiltOnceAndHasNoTextForAnUnknownId) {
    AlertDialog* dialog = AlertDialog::createDialog(777, false);
    dialog->show();
    // Covering the scene and uncovering it makes the dialog's scene enter again. A box built at
    // every entry would then have two children instead of one.
    Director::instance().pushScene(make<Scene>());
    step();
    Director::instance().popScene();
    step();
    EXPECT_EQ(dialog->children().size(), 1u);
    EXPECT_EQ(message(), "");
}

TEST_F(Flow, GoingBackFromTheHallAsksAndMakesRoomForANativeAd) {
    RecordingHost& host = RecordingHost::install();
    // Both answers must be in place before the back key opens the box, because the ad is requested
    // during the wait that follows.
    host.answers = {{"isNativeLoaded", true}, {"isNativeWithPop", true}};
    pressBackKey();
    wait(0.6f);
    EXPECT_EQ(message(), MessageList::getInstance()->getMessageByID(MESSAGE_LEAVE_HALL)->MessageName);
    EXPECT_EQ(host.timesCalled("showNativeAdWithRect"), 1);
    waitAndTap("Btn_Yes");
    wait(0.5f);
    EXPECT_NE(reachable("Panel_StartBtn"), nullptr);
}

TEST_F(Flow, TheQuestionAboutLeavingTheHallLapsesWhenAStationOpensUnderIt) {
    pressBackKey();
    wait(0.6f);
    GameScene::running()->showWinForm(WINDOW_ID_BARROW); // As a customer tapped a moment before would.
    waitAndTap("Btn_Yes");
    wait(1);
    // Yes normally leads to the title, as the test before this one shows. Here it must not, or the
    // player would be thrown out of the station just opened.
    EXPECT_EQ(scene().seek("Panel_StartBtn"), nullptr);
    EXPECT_EQ(window(), WINDOW_ID_BARROW);
}

TEST_F(Flow, GoingBackTwiceFromTheDressUpScreenGoesBackOnce) {
    int reports = 0;
    scene().observe(ENotify_FinishJob, [&](Ref*) { ++reports; });
    GameScene::running()->setCurrentForm(WINDOW_ID_ACTOR_AVATAR);
    pressBackKey();
    wait(0.1f);
    pressBackKey();
    // A full second gives a second report time to arrive before the count is read.
    wait(1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(window(), WINDOW_ID_HALL);
}

TEST_F(Flow, TheMenuUnfoldsSwitchesTheSoundAndFoldsAtATouchOutside) {
    waitAndTap("Btn_Open");
    wait(1);
    // The button's name tells the present state, not what a tap does: tapping Btn_SoundOn silences
    // the music and Btn_SoundOff brings it back.
    waitAndTap("Btn_SoundOn");
    wait(0.6f);
    EXPECT_TRUE(sounds->music.empty());
    waitAndTap("Btn_SoundOff");
    wait(0.6f);
    EXPECT_TRUE(sounds->isPlayingMusic(MUSIC_HALL));
    click({900, 200});
    wait(1);
    EXPECT_EQ(reachable("Btn_Home"), nullptr);
    EXPECT_NE(reachable("Btn_Open"), nullptr);
}

TEST_F(Flow, AButtonOfTheMenuTakesNoTouchWhileItFoldsAwayAndSoIsGoneOnceFolded) {
    for (const char* name : {"Btn_Home", "Btn_Shop", "Btn_SoundOn", "Btn_Capture"}) {
        SCOPED_TRACE(name);
        waitAndTap("Btn_Open");
        wait(1);
        // The pointer is kept while the menu is unfolded, because the button is looked at again
        // when it may no longer be reachable by name.
        Node* button = scene().find(name);
        click({900, 200}); // Folds the menu.
        wait(0.05f);
        ASSERT_TRUE(button->isVisible()); // On its way, fading.
        // The finger goes down and stays down until the gesture is cancelled, so the button would
        // see a press and a cancel but no tap. Neither may leave it visible after the folding.
        press(button->worldBox().center());
        wait(0.2f);
        Director::instance().input().cancelGesture(); // As a call coming in would.
        wait(1);
        EXPECT_FALSE(button->isVisible());
    }
}

TEST_F(Flow, TheForcedGuideLetsOnlyItsHoleBeTouched) {
    const Vec2 menu = centerOf("Btn_Open");
    // With no hole shown yet, neither the click nor the back key may get through: the menu stays
    // folded and no question appears.
    ForceGuideForm::current()->enableGuide();
    click(menu);
    pressBackKey();
    wait(1);
    EXPECT_TRUE(scene().find("Btn_Open")->isVisible());
    EXPECT_EQ(scene().seek("Img_Dialog"), nullptr);
    // The hole now lies over the button, so the same click at the same point gets through and
    // unfolds the menu, which hides Btn_Open at once.
    ForceGuideForm::current()->showGuidRect(scene().find("Btn_Open")->worldBox());
    click(menu);
    EXPECT_FALSE(scene().find("Btn_Open")->isVisible());
}

TEST_F(Flow, AVideoIsOfferedPlayedByTheDesktopHostAndReportedBeforeTheGameGoesOn) {
    // Stores the reported tag as its own name, so an empty name means that no report has come yet.
    struct Viewer : Form {
        Viewer() : Form(WINDOW_ID_NONE) { addVideoListener(); }
        void finishVideoWatch(const std::string& tag) override { setName(tag); }
    };
    auto* viewer = make<Viewer>();
    scene().addChild(viewer);
    viewer->playVideo("Hat", nullptr);
    waitAndTap("Btn_Video");
    waitUntil([] { return Director::instance().overlay() != nullptr; });
    // This action copies the name once the game runs it. Had the game gone on before the report,
    // it would have copied an empty name, and tagData could not be "Hat" at the end.
    viewer->run(call([&] { viewer->setTagData(viewer->name()); }));
    // The report has to come between 2.9 and 3.1 s after the overlay was seen.
    wait(2.9f);
    EXPECT_EQ(viewer->name(), "");
    wait(0.2f);
    EXPECT_EQ(viewer->tagData(), "Hat");
}

TEST_F(Flow, TheCoinBoardShowsAnyBalanceInsideItsPillAndLeavesTheSaveAsItIs) {
    // The pill's left end, as wide as the pill is high, holds the coin.
    constexpr float kCoinWidth = 56;
    Node* board = scene().find("Img_Coin_Bg");
    const auto* label = board->find<Label>("Label_Coin");
    for (const auto& [balance, shown] :
         {std::pair{0, "0"}, {99999, "99999"}, {100000, "99999"}, {std::numeric_limits<int>::max(), "99999"}}) {
        // giveCoins takes a difference, so going from 99999 to 100000 adds 1. With no negative
        // balance involved, the subtraction stays within int even for the largest one.
        giveCoins(balance - coinBalance());
        notifications::post(ENotify_RefreshCoin);
        wait(0.1f);
        EXPECT_EQ(label->string(), shown);
        const Rect pill = board->worldBox();
        const Rect text = label->worldBox();
        EXPECT_GE(text.left(), pill.left() + kCoinWidth) << balance;
        EXPECT_LE(text.right(), pill.right()) << balance;
        EXPECT_EQ(coinBalance(), balance);
        // The cap of 99999 belongs to the label alone; the balance and the stored value keep the
        // full number.
        EXPECT_EQ(KeyValueStore::instance().getInt("SAVE_ID_INT_COIN"), balance);
    }
}

/// A button of the menu that acts a moment after its tap, how its action shows, and the window that it is seen on.
struct DelayedButton {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to, so the table can be
    // constexpr.
    bool (*hasActed)(const RecordingHost&);
    WINDOW_ID window = WINDOW_ID_HALL;
};

bool isOpen(WINDOW_ID id) { return UIManager::getInstance()->findForm(id) != nullptr; }

constexpr DelayedButton kDelayedButtons[] = {
    {"Img_VideoAd", [](const RecordingHost& host) { return host.timesCalled("playRewardVideo") > 0; }},
    {"Btn_Home", [](const RecordingHost&) { return isOpen(WINDOW_ID_ALERT_DIALOG); }},
    {"Btn_Capture", [](const RecordingHost&) { return isOpen(WINDOW_ID_PHOTO); }},
    {"Btn_SoundOn", [](const RecordingHost&) { return !SoundManage::getInstance()->isSoundOn(); }},
    {"Btn_Skin", [](const RecordingHost&) { return isOpen(WINDOW_ID_SKIN); }},
    {"Btn_Back", [](const RecordingHost&) { return isOpen(WINDOW_ID_ALERT_DIALOG); }, WINDOW_ID_BARROW},
};

struct MenuTapAcrossMiniGames : Flow, testing::WithParamInterface<DelayedButton> {
    /// Unfolds the hall menu if the button is in it.
    void unfoldFor(const DelayedButton& button) {
        // In a window without the hall menu, or with the menu already unfolded, the button is in
        // reach and Btn_Open must be left alone.
        if (reachable(button.name)) return;
        waitAndTap("Btn_Open");
        wait(1);
    }
    void tapSoonAfterTheMiniGames(const DelayedButton& button) {
        unfoldFor(button);
        // Both must be in reach first, so that the two taps follow each other with no wait between
        // them and the button's action is still pending when the mini-games take over.
        waitUntil([&] { return reachable("Img_MiniGame") && reachable(button.name); });
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(tap("Img_MiniGame"));
        ASSERT_TRUE(tap(button.name));
    }
};

TEST_P(MenuTapAcrossMiniGames, IsDroppedOnTheWayBackAndTheNextTapActs) {
    const DelayedButton button = GetParam();
    const RecordingHost& host = RecordingHost::install();
    // The address identifies the game's scene, so that playUntil can tell when the mini-game has
    // given way to it again.
    const Scene* game = &scene();
    if (button.window != WINDOW_ID_HALL) openWindow(button.window);
    tapSoonAfterTheMiniGames(button);
    waitAndTap("Item_2");
    playUntil([&] { return &scene() == game; });
    wait(1);
    click(Director::instance().winSize().center()); // The win's announcement.
    wait(1);
    EXPECT_FALSE(button.hasActed(host)) << button.name;

    // The dropped tap must not leave the button blocked: the same check that was false has to turn
    // true after one more tap.
    unfoldFor(button);
    waitAndTap(button.name);
    wait(1);
    EXPECT_TRUE(button.hasActed(host)) << button.name;
}

// The button names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Menu, MenuTapAcrossMiniGames, testing::ValuesIn(kDelayedButtons),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace game
