// Earning and spending coins, the photo, the ad panel and the skin tutorial.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Progress.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/PhotoForm.h"
#include "Classes/hall/SkinForm.h"
#include "Classes/hall/UnlockItemForm.h"
#include "Classes/hall/VideoGetGiftForm.h"
#include "Classes/hall/VideoRewardForm.h"
#include "Classes/ui/ForceGuideForm.h"
#include "Classes/ui/GameScene.h"
#include "Classes/ui/MiniGameLauncher.h"
#include "Classes/ui/NavMenuForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/scripts/Effects.h"
#include "tests/support/Testing.h"

#include <sqlite3.h>

namespace game {
namespace {

// The tests below show its price of 50 and its key: 49 coins do not buy it, one more does, and
// then "Avatar_suit_4" is owned.
constexpr int kLockedSuit = 104;

// Starts each test inside the hall. Several buttons act a while after their touch or lead to
// another scene and back, so the tests look at three things: which forms are open, whether scene()
// is still the one they began in, and whether the saved balance and the coin label agree.
// waitAndTap() waits for its button; a bare tap() is used where two taps must fall in the same
// moment.
struct Rewards : testing::Test, Robot {
    Rewards() {
        launchIntoHall();
        hallScene = &scene();
    }

    static bool isOpen(WINDOW_ID id) { return UIManager::getInstance()->findForm(id) != nullptr; }
    static bool owns(const std::string& key) { return Permission::getInstance()->getItemPermission(key); }
    // 0 stands for no dialog, so a check for a message also fails when none came up.
    static int message() {
        const auto* dialog = findForm<AlertDialog>(WINDOW_ID_ALERT_DIALOG);
        return dialog ? dialog->getMsgID() : 0;
    }
    void tapAndWait(std::string_view name, float seconds = 1) {
        waitAndTap(name);
        wait(seconds);
    }
    void tapRewardAway() {
        ASSERT_TRUE(isOpen(WINDOW_ID_BUY_SUCCESS));
        click({480, 320});
    }
    /// Plays a mini-game from its list to a win, and back to the hall.
    void winTheMiniGame() {
        waitAndTap("Item_2");
        playUntil([&] { return &scene() == hallScene; });
    }
    /// The win's announcement is up; tapped away, the coin board shows the pay.
    void expectTheWinShown(int coinsBefore) {
        tapRewardAway();
        wait(0.1f);
        EXPECT_EQ(coinBalance(), coinsBefore + kMiniGameReward);
        // The label is checked beside the balance, as coins may be booked without the board being
        // redrawn.
        EXPECT_EQ(scene().find<Label>("Label_Coin")->string(), std::to_string(coinBalance()));
    }

    const Scene* hallScene = nullptr;
};

TEST(Purchase, IsOneTransactionAndWhatIsOwnedCostsNothing) {
    static int commits = 0;
    // SQLite runs this for connections opened after it is registered, so the store has to be
    // opened later. The plus turns the lambda into the plain function pointer that the cast below
    // needs.
    const auto countCommits = +[](sqlite3* database, const char**, const sqlite3_api_routines*) {
        // The hook returns 0 to let the commit go through; another value would turn it into a
        // rollback.
        sqlite3_commit_hook(
            database, [](void*) { return ++commits, 0; }, nullptr);
        return SQLITE_OK;
    };
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(countCommits));
    const TemporaryFolder folder;
    KeyValueStore::instance().open(folder.path / "save");
    changeCoins(120);

    // The 120 coins were written through the same hook, so the count starts again here.
    commits = 0;
    purchase("hat", 50);
    purchase("hat", 50);
    KeyValueStore::instance().close();
    // Otherwise the hook would also be put on databases opened later in this process, beginning
    // with `saved`.
    sqlite3_reset_auto_extension();
    // Coins and ownership go in one commit, and the second purchase makes none: 120 - 50 = 70. A
    // second store reads this back from the file rather than from the first one's memory.
    EXPECT_EQ(commits, 1);
    KeyValueStore saved;
    saved.open(folder.path / "save");
    EXPECT_TRUE(saved.getBool("hat"));
    EXPECT_EQ(saved.getInt("SAVE_ID_INT_COIN"), 70);
}

TEST_F(Rewards, OneCoinShortLeadsToTheCoinShopAndTheExactPriceBuys) {
    giveCoins(49);
    make<UnlockItemForm>(UNLOCK_DRESS, kLockedSuit)->show();
    tapAndWait("Img_Unlock_Item");
    EXPECT_EQ(message(), MESSAGE_NOT_ENOUGH_COINS);
    tapAndWait("Btn_OK");
    EXPECT_TRUE(isOpen(WINDOW_ID_REWARD));
    EXPECT_FALSE(isOpen(WINDOW_ID_UNLOCK_ITEM));
    EXPECT_EQ(coinBalance(), 49);
    tapAndWait("Btn_Close");

    // 49 and 1 make exactly the price, which must suffice and leave 0.
    giveCoins(1);
    make<UnlockItemForm>(UNLOCK_DRESS, kLockedSuit)->show();
    tapAndWait("Img_Unlock_Item");
    EXPECT_EQ(coinBalance(), 0);
    EXPECT_TRUE(owns("Avatar_suit_4"));
}

TEST_F(Rewards, TheBuyButtonDoesNotChargeAgainWhileTheDialogCloses) {
    giveCoins(200);
    make<UnlockItemForm>(UNLOCK_DRESS, kLockedSuit)->show();
    wait(1);
    const Widget* button = reachable("Img_Unlock_Item");
    ASSERT_TRUE(tap(button));
    wait(0.4f); // The button's rest ends in the middle of the closing.
    tapRewardAway();
    // The clicks follow the button, whose box is asked anew for each one while its dialog closes.
    // One purchase takes 200 to 150; a second would leave 100.
    for (int i = 0; i < 14; ++i) {
        click(button->worldBox().center());
        step();
    }
    EXPECT_EQ(coinBalance(), 150);
}

TEST_F(Rewards, TheLockLeavesOnlyWhenItsOwnDepartmentIsBought) {
    GameScene::running()->showWinForm(WINDOW_ID_FIRE_CONTROL);
    waitUntil([] { return isOpen(WINDOW_ID_LOCK_MODULE); });
    // Nothing was bought, so this notice must leave the lock where it is; if it went, the robot
    // would not have to turn back.
    notifications::post(ENotify_UnlockItem);
    wait(1);
    playUntil([&] { return window() == WINDOW_ID_HALL; }); // Without coins the robot goes back.
    EXPECT_FALSE(isOpen(WINDOW_ID_LOCK_MODULE));
    EXPECT_TRUE(reachable("Img_Coin_Bg"));

    giveCoins(100);
    GameScene::running()->showWinForm(WINDOW_ID_FIRE_CONTROL);
    tapAndWait("Img_Lock");
    tapAndWait("Img_Unlock_Item");
    // The lock stays behind the announcement and goes after that has been tapped away.
    EXPECT_TRUE(isOpen(WINDOW_ID_LOCK_MODULE));
    tapRewardAway();
    wait(0.5f);
    EXPECT_FALSE(isOpen(WINDOW_ID_LOCK_MODULE));
    EXPECT_EQ(window(), WINDOW_ID_FIRE_CONTROL);
}

TEST_F(Rewards, ADepartmentBoughtFromAnOfferOverTheHallLosesItsLockThere) {
    // The offer of a lock stays over the hall when the lock's back button was answered before it.
    const auto* hall = findForm<HallForm>(WINDOW_ID_HALL);
    ASSERT_TRUE(locksShown(*hall).contains(MODULE_FIRE_CONTROL));
    giveCoins(100);
    make<UnlockItemForm>(UNLOCK_DEPARTMENT, WINDOW_ID_FIRE_CONTROL)->show();
    tapAndWait("Img_Unlock_Item");
    tapRewardAway();
    wait(1);
    EXPECT_EQ(window(), WINDOW_ID_HALL);
    EXPECT_FALSE(locksShown(*hall).contains(MODULE_FIRE_CONTROL));
    EXPECT_TRUE(locksShown(*hall).contains(MODULE_CAKE));
}

TEST_F(Rewards, ASkinIsPaidForOnceAndTheShopShowsNoPointerOutsideTheTutorial) {
    giveCoins(100);
    tapAndWait("Btn_Skin", 2);
    EXPECT_FALSE(ForceGuideForm::current()->find("Node_Indicator")->isVisible());
    tapAndWait("Img_Btn_3");
    // Bought but not yet put up: the old wallpaper stays until the announcement is tapped away.
    EXPECT_EQ(chosenSkin(SKIN_WALLPAPER)->ID, 1);
    tapRewardAway();
    EXPECT_EQ(chosenSkin(SKIN_WALLPAPER)->ID, 3);

    // Both are owned by now, so changing to 1 and back to 3 is free: the 20 left are 100 less the
    // one price of 80.
    for (const int wallpaper : {1, 3}) {
        tapAndWait("Btn_Skin", 2);
        tapAndWait(format("Img_Btn_%d", wallpaper));
        EXPECT_EQ(chosenSkin(SKIN_WALLPAPER)->ID, wallpaper);
    }
    EXPECT_EQ(coinBalance(), 20);
}

TEST_F(Rewards, APhotoThatCannotBeWrittenIsNotPassedOnAndTheNextTryWorks) {
    const TemporaryFolder folder;
    RecordingHost& host = RecordingHost::install();
    notifications::post(ENotify_CapturePhoto);
    create_directory(folder.path / "taken.jpg");
    // Three ways to fail: no path, a folder that is missing, and a path that is itself a folder.
    for (const std::filesystem::path& path :
         {std::filesystem::path(), folder.path / "no/such.jpg", folder.path / "taken.jpg"}) {
        host.answers["getCaptureImgPath"] = path.string();
        tapAndWait("Btn_Share");
        EXPECT_EQ(message(), MESSAGE_PHOTO_NOT_SAVED) << path;
        tapAndWait("Btn_OK");
    }
    // The sum is 0 only if neither was called. The one entry counted below is the folder
    // taken.jpg, so the failed tries left no file.
    EXPECT_EQ(host.timesCalled("flushCameraEnviroment") + host.timesCalled("share"), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);

    const std::string file = folder.path / "photo.jpg";
    host.answers["getCaptureImgPath"] = file;
    tapAndWait("Btn_Email");
    EXPECT_EQ(host.calls.back(), "sendEmail(" + file + ")");
    EXPECT_EQ(Image::load(file).width, 960);
}

TEST(DressUp, AShortClassLeavesSlotsEmptyAndOneWithoutAFreeItemIsNotDrawnFrom) {
    const TemporaryFolder data;
    // One item, and a locked one, so its class has nothing free to draw. The test launches the
    // game itself, since the fixture's constructor would start it without this data.
    data.write("config/Avatar.json", R"([{"AvatarID": 1, "ClassID": 3, "Index": 1, "Name": "crown", "IsLock": 1,
        "ItemKey": "crown", "UIIcon": "imgs/avatar/hat_6_icon.png", "AniIcon": "imgs/avatar/hat_6.png"}])");
    Robot robot;
    robot.launchIntoHall(&data);
    robot.openWindow(WINDOW_ID_ACTOR_AVATAR);
    robot.waitAndTap("Btn_Random");
    EXPECT_EQ(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_AVATAR_CATID, -1), 0);

    robot.waitAndTap("Img_Item_4");
    robot.wait(0.5f);
    const auto isReachable = [](Robot& player, const char* slot) {
        // Searched inside Img_Item_Bg, so that a node of the same name elsewhere is not taken for
        // the slot.
        return player.reach(player.scene().find("Img_Item_Bg")->find<Widget>(slot)).has_value();
    };
    EXPECT_TRUE(isReachable(robot, "Img_Item_1"));
    EXPECT_FALSE(isReachable(robot, "Img_Item_2"));
}

TEST_F(Rewards, TheAnimatedButtonTakesTurnsAndRestsAfterItWasUsed) {
    // kNoTag stands for a button that is away or cannot be touched, as distinct from kind 0.
    const auto shownKind = [&] { return reachable("Panel_AdBlock") ? reachable("Panel_AdBlock")->tag() : kNoTag; };
    wait(3);
    EXPECT_EQ(shownKind(), 0);
    RecordingHost::install(); // It has no video.
    tapAndWait("Panel_AdBlock");
    tapAndWait("Btn_Video");
    EXPECT_EQ(message(), MESSAGE_NO_VIDEO);
    // The rest is counted from the use: nothing after 34 seconds, the next kind after 6 more, and
    // 41 seconds later the first kind again.
    tapAndWait("Btn_OK", 34);
    EXPECT_EQ(shownKind(), kNoTag);
    wait(6);
    EXPECT_EQ(shownKind(), 1);
    madeProgress();
    wait(41);
    EXPECT_EQ(shownKind(), 0);
}

TEST_F(Rewards, TheVideoButtonWorksOnceAndThenOffersGiftBoxesOfWhichOnePays) {
    tapAndWait("Img_VideoAd", 6);
    EXPECT_FALSE(scene().find<Widget>("Img_VideoAd")->isTouchEnabled());
    tapAndWait("Img_VideoReward");
    waitAndTap("Btn_Video");
    tapAndWait("Block_2", 1.1f);
    const int paid = coinBalance();
    // No coins were given before, so the balance is the gift itself, which may be anything from 20
    // to 70.
    EXPECT_TRUE(paid >= 20 && paid <= 70) << paid;
    EXPECT_EQ(scene().find<Label>("Label_Coin")->string(), std::to_string(paid));
    // tap() gives false when the button cannot be reached: after one box is opened, this one is
    // shut.
    EXPECT_FALSE(tap("Block_1"));
    wait(4);
    EXPECT_FALSE(isOpen(WINDOW_ID_VIDEO_GET_GIFT));
    EXPECT_EQ(coinBalance(), paid);
}

TEST_F(Rewards, AVideoThatTheHostReportsTwicePaysOnce) {
    const auto watchReportedTwice = [&] {
        waitUntil([] { return Director::instance().overlay() != nullptr; });
        finishWatchView(); // Once early, and once more as the video ends.
        waitUntil([] { return Director::instance().overlay() == nullptr; });
        wait(1);
    };
    tapAndWait("Img_VideoAd", 6);
    tapAndWait("Img_VideoReward");
    waitAndTap("Btn_Video");
    watchReportedTwice();
    // isOpen() would be true for one gift form and for two alike, so the forms in the scene are
    // counted.
    ASSERT_EQ(std::ranges::count_if(scene().children(),
                                    [](const auto& child) { return dynamic_cast<VideoGetGiftForm*>(child.get()); }),
              1);
    tapAndWait("Block_2", 5.5f);
    ASSERT_FALSE(isOpen(WINDOW_ID_VIDEO_GET_GIFT));
    const int gift = coinBalance();
    EXPECT_TRUE(gift >= 20 && gift <= 70) << gift;

    waitAndTap("Img_Coin_Bg");
    waitAndTap("Btn_Video");
    watchReportedTwice();
    tapRewardAway();
    wait(2);
    // A second announcement would have come up after the first was tapped away.
    EXPECT_FALSE(isOpen(WINDOW_ID_BUY_SUCCESS));
    EXPECT_EQ(coinBalance(), gift + 10);
}

TEST_F(Rewards, TheVideoOfferTellsItsOwnerOnceThoughBothItsButtonsWereTapped) {
    RecordingHost::install(); // It has no video.
    std::vector<bool> heard;
    auto* offer = make<VideoRewardForm>();
    offer->setSubWindowCallback([&](bool watched) { heard.push_back(watched); });
    offer->show();
    waitUntil([&] { return reachable("Btn_Video") && reachable("Btn_Close"); });
    // No frame passes between the two taps, so both buttons take theirs before the form can close.
    // The owner must hear one false: the missing video and the closing make a single answer.
    ASSERT_TRUE(tap("Btn_Video"));
    ASSERT_TRUE(tap("Btn_Close"));
    wait(1);
    EXPECT_EQ(heard, std::vector{false});
    EXPECT_FALSE(isOpen(WINDOW_ID_VIDEO_REWARD));
}

TEST_F(Rewards, AMiniGameWonFromTheCoinShopOrTheMenuPaysOnceAndTheDayGoesOn) {
    const auto* hall = findForm<HallForm>(WINDOW_ID_HALL);
    playUntil([&] { return hall->getGameStatus() == STATUS_OPEN; });
    const auto winFrom = [&](const char* button) {
        const int before = coinBalance();
        waitAndTap(button);
        waitAndTap("Item_2");
        playUntil([&] { return isOpen(WINDOW_ID_BUY_SUCCESS); });
        tapRewardAway();
        wait(0.1f);
        EXPECT_EQ(coinBalance(), before + 50) << button;
        // The games change the music, so the hall's has to be taken up again.
        EXPECT_TRUE(sounds->isPlayingMusic(MUSIC_STATION));
    };
    winFrom("Img_MiniGame");
    waitAndTap("Img_Coin_Bg");
    winFrom("Btn_Minigame");
    playUntil([&] { return hall->getGameStatus() == STATUS_FINISHED; });
}

TEST_F(Rewards, BothWaysIntoTheMiniGamesTappedTogetherLeadThereOnce) {
    const Scene* host = &scene();
    waitUntil([&] { return reachable("Panel_AdBlock"); });
    scene().find("Panel_AdBlock")->setTag(1); // The mini-games, whichever's turn it is.
    ASSERT_TRUE(tap("Img_MiniGame"));
    ASSERT_TRUE(tap("Panel_AdBlock"));
    waitAndTap("Item_2");
    playUntil([&] { return &scene() == host; });
    wait(1);
    EXPECT_EQ(&scene(), host);
    EXPECT_TRUE(isOpen(WINDOW_ID_BUY_SUCCESS));
}

TEST_F(Rewards, TheCoinShopsMiniGameAndCloseButtonTappedTogetherEitherCloseItOrShowTheWin) {
    const Scene* host = &scene();
    const auto tapBoth = [&](const char* first, const char* second) {
        waitAndTap("Img_Coin_Bg");
        waitUntil([&] { return reachable("Btn_Minigame") && reachable("Btn_Close"); });
        ASSERT_TRUE(tap(first));
        tap(second);
        wait(1);
    };
    tapBoth("Btn_Close", "Btn_Minigame");
    EXPECT_EQ(&scene(), host);
    EXPECT_FALSE(isOpen(WINDOW_ID_REWARD));

    const int before = coinBalance();
    tapBoth("Btn_Minigame", "Btn_Close");
    winTheMiniGame();
    wait(1.5f);
    expectTheWinShown(before);
}

TEST_F(Rewards, AWinFromTheCoinShopIsShownThoughItsCloseButtonIsTappedOnTheWayBack) {
    const int before = coinBalance();
    waitAndTap("Img_Coin_Bg");
    waitAndTap("Btn_Minigame");
    winTheMiniGame();
    // The close button is tapped as soon as it takes a tap, and the win must still be shown.
    for (int glance = 0; glance < 20 && !tap("Btn_Close"); ++glance) wait(0.1f);
    wait(2);
    expectTheWinShown(before);
}

TEST_F(Rewards, TheCoinShopsVideoAndCloseButtonTappedTogetherEitherCloseItOrShowThePay) {
    const auto tapBoth = [&](const char* first, const char* second) {
        waitAndTap("Img_Coin_Bg");
        waitUntil([&] { return reachable("Btn_Video") && reachable("Btn_Close"); });
        ASSERT_TRUE(tap(first));
        tap(second);
        // The video needs this time to begin; otherwise the later wait for an empty overlay would
        // be over at once.
        wait(1);
    };
    tapBoth("Btn_Close", "Btn_Video");
    EXPECT_FALSE(isOpen(WINDOW_ID_REWARD));
    EXPECT_EQ(Director::instance().overlay(), nullptr) << "a video started";

    const int before = coinBalance();
    tapBoth("Btn_Video", "Btn_Close");
    waitUntil([] { return Director::instance().overlay() == nullptr; });
    // Back from the video, the close button is tapped as soon as it takes a tap, and the pay must still be shown.
    for (int glance = 0; glance < 20 && !tap("Btn_Close"); ++glance) wait(0.1f);
    wait(1);
    tapRewardAway();
    wait(0.1f);
    EXPECT_EQ(coinBalance(), before + 10);
    EXPECT_EQ(scene().find<Label>("Label_Coin")->string(), std::to_string(coinBalance()));
}

TEST_F(Rewards, TheCoinShopsVideoHeldAsItsMiniGameComesPlaysNoVideoOnTheWayBack) {
    waitAndTap("Img_Coin_Bg");
    waitUntil([&] { return reachable("Btn_Minigame") && reachable("Btn_Video"); });
    ASSERT_TRUE(tap("Btn_Minigame"));
    // The coin shop's offers act when their touch is taken away, but the mini-game that takes it came first.
    ASSERT_TRUE(grab(reachable("Btn_Video")));
    waitUntil([&] { return &scene() != hallScene; });
    waitAndTap("Button_Close");
    bool videoCame = false;
    // The overlay is watched while the robot plays, too, as a video might start and end before the
    // hall is back.
    playUntil([&] {
        videoCame = videoCame || Director::instance().overlay() != nullptr;
        return &scene() == hallScene;
    });
    for (int frame = 0; frame < 120; ++frame) {
        step();
        videoCame = videoCame || Director::instance().overlay() != nullptr;
    }
    EXPECT_FALSE(videoCame);
    EXPECT_TRUE(isOpen(WINDOW_ID_REWARD));
}

TEST_F(Rewards, TheCoinShopClosesAfterAVideoThatWasNotThereOrNotWatched) {
    RecordingHost& host = RecordingHost::install(); // It has no video at first.
    waitAndTap("Img_Coin_Bg");
    tapAndWait("Btn_Video");
    EXPECT_EQ(message(), MESSAGE_NO_VIDEO);
    tapAndWait("Btn_OK");
    host.answers["canPlayVideo"] = true; // And then one that is closed before its end.
    tapAndWait("Btn_Video");
    // The video was started but its end is not reported, so no pay is due; the shop must still
    // take the close button's tap.
    EXPECT_EQ(host.timesCalled("playRewardVideo"), 1);
    tapAndWait("Btn_Close");
    EXPECT_FALSE(isOpen(WINDOW_ID_REWARD));
}

TEST_F(Rewards, NoMiniGameStartsOverASceneThatIsFadingAway) {
    waitAndTap("Img_MiniGame");
    auto* next = make<Scene>();
    // The mini-game tapped just before is due in the middle of this one-second fade. It must give
    // up, or it would come up over a change of scenes that is still under way.
    Director::instance().replaceScene(next, 1);
    wait(2);
    EXPECT_EQ(&scene(), next);
}

/// A button of the menu, and the step of the door sign's closing at which it is pressed; it is let go 3 steps later.
using SkinTutorial = testing::TestWithParam<std::tuple<std::string, int>>;

TEST_P(SkinTutorial, EndsWhateverIsTappedAsItBegins) {
    const auto [button, moment] = GetParam();
    Robot robot;
    robot.launchIntoHall();
    const auto* hall = findForm<HallForm>(WINDOW_ID_HALL);
    robot.playUntil([&] { return robot.window() == WINDOW_ID_HALL && robot.scene().seek("Panel_Board"); });
    advanceDay();
    ++robot.ledger().day;
    notifications::post(ENotify_RefreshCoin); // The calendar shows the day made up here.
    const auto* target = robot.scene().find<Widget>(button);
    robot.waitUntil([&] { return robot.reach(target).has_value(); });
    robot.scene().find("Panel_AdBlock")->setTag(0); // The gift, whichever's turn it is.
    robot.waitAndTap("Btn_Close");
    // For a moment of 16 the finger goes down 16 steps after the close tap and comes up at step
    // 19, so the touch may straddle the tutorial's beginning.
    robot.wait(static_cast<float>(moment) * kStep);
    const Vec2 point = target->worldBox().center();
    robot.press(point);
    robot.wait(3 * kStep);
    robot.lift(point);

    robot.waitUntil([&] { return hall->getGameStatus() == STATUS_OPEN; });
    // First the guide must hold the screen in spite of the tap, then the robot must get out of it
    // with the second wallpaper chosen and the tutorial saved as done.
    ASSERT_TRUE(ForceGuideForm::isBlocking());
    robot.playUntil([] { return !ForceGuideForm::isBlocking(); });
    EXPECT_EQ(chosenSkin(SKIN_WALLPAPER)->Index, 2);
    EXPECT_TRUE(KeyValueStore::instance().getBool(kSkinGuideDoneKey));
}

INSTANTIATE_TEST_SUITE_P(Menu, SkinTutorial,
                         testing::Values(std::tuple{"Img_Coin_Bg", 2}, std::tuple{"Img_Coin_Bg", 16},
                                         std::tuple{"Panel_AdBlock", 10}, std::tuple{"Btn_Skin", 2}));

TEST_F(Rewards, ADepartmentTappedJustBeforeTheTutorialBeginsDoesNotOpenUnderIt) {
    const auto* hall = findForm<HallForm>(WINDOW_ID_HALL);
    playUntil([&] { return hall->getGameStatus() == STATUS_OPEN && window() == WINDOW_ID_HALL; });
    ASSERT_TRUE(tap(hall->areaOfModule(MODULE_VEGATABLE)));
    ForceGuideForm::current()->enableGuide(); // As the tutorial does when the shop opens on its day.
    // Longer than the second after which a door acts, so a tap that still counted would have
    // changed the window by now.
    wait(1.5f);
    EXPECT_EQ(window(), WINDOW_ID_HALL);
}

} // namespace
} // namespace game
