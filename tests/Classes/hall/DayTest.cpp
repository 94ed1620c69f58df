// The hall's day, played by touches.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Player.h"
#include "Classes/Entity/Progress.h"
#include "Classes/hall/AvatarRender.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/RepeatSprite.h"
#include "Classes/ui/GameScene.h"
#include "tests/robot/Ledger.h"
#include "tests/support/Testing.h"

namespace game {
namespace {

// Plays whole days of the hall by touch and checks what is left in the save, the balance and the
// scene. A test that needs its own data first writes it into `assets`, then start() launches the
// game and lays that folder over its files. From there playUntil() lets the robot act, while
// waitUntil() and wait() merely let time pass. The place of a check between those calls matters: a
// day's job records, for one, are gone once its hall is.
struct Day : testing::Test, Robot {
    /// Every day has no work before opening, and these customers.
    void planCustomers(int count, const char* wishes) {
        // planCustomers(2, "{2,3}") writes CustomCount 2 and CustomerTask "{2,3}": the list of
        // works is text inside the JSON, so it needs its quotes.
        assets.write("config/DailyTask.json", format(R"([{"ID": 1, "Name": "", "CustomCount": %d, "IsCustomControl": 1,
                                                         "PrepareTask": "{}", "CustomerTask": "%s"}])",
                                                     count, wishes));
    }
    void start() {
        launch();
        assets.overlayAssets();
    }
    // The robot plays up to the opening and then stops, because one that went on playing would
    // serve the customers who are meant to gather.
    void playUntilAllWait(std::size_t count) {
        start();
        playUntil([&] { return hall() && hall()->getGameStatus() == STATUS_OPEN; });
        waitUntil(
            [&] { return std::ranges::count_if(customers(), &RoleArmature::isWaiting) == std::ptrdiff_t(count); });
        wait(1);
    }
    // Looked up anew on each call, and null while there is no hall. customers() goes through it
    // unchecked, so ask for them only while the hall is there.
    static HallForm* hall() { return findForm<HallForm>(WINDOW_ID_HALL); }
    static const std::vector<RoleArmature*>& customers() { return hall()->getCustomers(); }
    /// As an impatient child does it.
    void hammer(std::string_view name) {
        waitUntil([&] { return reachable(name); });
        wait(0.4f);
        // The spot is taken once, so later clicks land there even when the first has moved or
        // closed the button and something else lies beneath.
        const Vec2 point = *reach(reachable(name));
        for (int i = 0; i < 16; ++i) {
            click(point);
            step();
        }
    }

    TemporaryFolder assets;
};

TEST_F(Day, OneServedAndOneSentAwayPaysFiftyAndIsFreedAtNight) {
    jobToRefuse = 2;
    start();
    playUntil([&] { return hall() != nullptr; });
    // To compare with the next morning's count: a node that outlives the day would make that one
    // larger.
    const int nodesInTheMorning = Node::liveCount();

    playUntil([&] { return reachable("Img_Close"); });
    // Read before the hall closes, since the records are empty afterwards. The served first job is
    // stored with 3, the refused second one with 0.
    EXPECT_EQ(savedText(SAVE_ID_STRING_ROLE1_DATA), format("{%d,3}", customers()[0]->role->ID));
    EXPECT_EQ(savedText(SAVE_ID_STRING_ROLE2_DATA), format("{%d,0}", customers()[1]->role->ID));
    EXPECT_EQ(savedText(SAVE_ID_STRING_CHECKIN_TIME), "08/05");

    playUntil([&] { return hall() == nullptr; });
    EXPECT_EQ(coinBalance(), 50);
    EXPECT_EQ(currentDay(), 2);
    EXPECT_EQ(savedText(SAVE_ID_STRING_ROLE1_DATA) + savedText(SAVE_ID_STRING_CHECKIN_TIME), "");
    EXPECT_LT(Node::liveCount(), 40);
    waitUntil([&] { return window() == WINDOW_ID_HALL; });
    EXPECT_EQ(Node::liveCount(), nodesInTheMorning);
}

TEST_F(Day, HammeringOnButtonsCountsPaysAndEndsOnce) {
    planCustomers(2, "{2,3}");
    playUntilAllWait(2);
    // Job 1 is customers()[0]. Sixteen clicks on the exit may raise the count by one, so it reads
    // 1 and then 2.
    for (const int job : {1, 2}) {
        ASSERT_TRUE(tap(customers()[job - 1]->getBody()));
        hammer("Btn_Exit");
        wait(1);
        EXPECT_EQ(hall()->getJobCount(), job);
    }
    hammer("Img_Close");
    hammer("Panel_Spine");
    playUntil([&] { return scene().seek("Panel_Board") != nullptr; });
    hammer("Btn_Close");
    waitUntil([&] { return hall() == nullptr; });
    wait(2);
    EXPECT_EQ(coinBalance(), 10);
    EXPECT_EQ(sounds->timesPlayed(SOUND_GIFT_APPEARS), 1);
    EXPECT_EQ(sounds->timesPlayed(SOUND_LULLABY), 1);
}

TEST_F(Day, ACountedCustomerTakesNoTouchAndIsGoneOnTheNextReturn) {
    planCustomers(3, "{2,3,4}");
    playUntilAllWait(3);
    RoleArmature* first = customers()[0];
    tap(first->getBody());
    waitAndTap("Btn_Exit");
    waitUntil([&] { return hall()->getJobCount() == 1; });
    // Twelve looks a second apart, because the bubble or the touch could come back later and a
    // single look would miss it.
    for (int second = 0; second < 12; ++second) {
        EXPECT_FALSE(reach(first->getBody()));
        EXPECT_FALSE(first->find("Image_Dialog")->isVisible());
        wait(1);
    }
    openWindow(WINDOW_ID_BARROW);
    openWindow(WINDOW_ID_HALL);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(customers()[1]->find("Image_Dialog")->isVisible());
}

TEST_F(Day, ACustomerWhoseDialogNeverOpenedIsReleased) {
    planCustomers(1, "{3}");
    playUntilAllWait(1);
    // Both taps fall before the door acts, so the customer is chosen but the window changes before
    // the dialog comes. Back in the hall nothing may have been counted, and the same customer must
    // answer a tap again.
    tap(hall()->areaOfModule(MODULE_GOODS));
    tap(customers()[0]->getBody());
    waitUntil([&] { return window() != WINDOW_ID_HALL; });
    playUntil([&] { return window() == WINDOW_ID_HALL; });
    EXPECT_EQ(hall()->getJobCount(), 0);
    tap(customers()[0]->getBody());
    wait(1.3f);
    EXPECT_NE(reachable("Btn_Enter"), nullptr);
}

TEST_F(Day, TheScaleOpensOnlyForItsCustomer) {
    planCustomers(1, "{4}");
    playUntilAllWait(1);
    tap(hall()->areaOfModule(MODULE_CAKE));
    waitAndTap("Btn_OK");
    wait(0.4f);
    tap(hall()->areaOfModule(MODULE_WEIGHT));
    waitAndTap("Btn_Enter");
    wait(0.4f);
    EXPECT_EQ(window(), WINDOW_ID_WEIGHT);
    EXPECT_EQ(Player::getInstance()->customer, customers()[0]);
}

TEST_F(Day, TakesTheWorksThatThereAreAndItsDrawsEndOnShortData) {
    // Nine customers are asked for, but there is one role and one work to draw from, so a draw
    // that insisted on a different one each time would not end. Of the four works for the morning
    // one is left, and four customers come.
    assets.write("config/DailyTask.json",
                 R"([{"ID": 1, "Name": "", "CustomCount": 9, "PrepareTask": "{1,7,8,99}", "CustomerTask": "{2}"}])");
    assets.write(
        "config/Role.json",
        R"([{"ID": 1, "Name": "", "Json": "skeleton/role/pig.json", "Atals": "skeleton/role/pig.atlas", "Icon": ""}])");
    start();
    playUntil([&] { return hall() && hall()->getGameStatus() == STATUS_PREPARING; });
    EXPECT_EQ(hall()->getTodayWorks(), std::vector<int>{MODULE_CARTS});
    playUntil([&] { return hall()->getGameStatus() == STATUS_OPEN; });
    wait(25);
    EXPECT_EQ(customers().size(), 4u);
}

TEST_F(Day, NoWaitingCustomerCoversAnotherOrItsBubble) {
    launchIntoHall();
    std::vector<Rect> taken;
    for (const Module* department : ItemList::getInstance()->getModules()) {
        if (department->PathID == 0) continue;
        RoleArmature* rabbit = RoleArmature::create(RoleList::getInstance()->getRoleByID(1), 1);
        // PathIDs 1, 2 and 3 give 1, 3 and 5. Modules with PathID 0 are skipped above, as they
        // would give -1.
        rabbit->inPathID = 2 * department->PathID - 1;
        rabbit->startGo();
        rabbit->finishWalkInstance();
        const Rect body = rabbit->getBody()->worldBox(), bubble = rabbit->find("Image_Dialog")->worldBox();
        for (const Rect& other : taken)
            EXPECT_FALSE(other.intersects(body) || other.intersects(bubble)) << department->Name;
        // Added after the comparison, so a rabbit is not tested against its own bubble, while each
        // pair of customers is compared once, body and bubble against body and bubble.
        taken.insert(taken.end(), {body, bubble});
    }
}

TEST_F(Day, TheCardStampsAfterADragOfAHundred) {
    launchIntoHall();
    wait(0.3f);
    // The shorter drag must come first: the stamps are counted from the start of the test, so 99
    // expects 0 and 101 then expects 1.
    for (const float down : {99.f, 101.f}) {
        const Widget* page = reachable("Img_CheckIn_Page");
        drag(page, *reach(page) - Vec2{0, down});
        EXPECT_EQ(sounds->timesPlayed(SOUND_CLOCK_STAMPS), down > 100 ? 1 : 0);
    }
}

TEST_F(Day, AsksForARatingOnDaySevenAndRemembersIt) {
    start();
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_GAME_DAYS, 7);
    ledger().day = 7;
    playUntil([&] { return hall() && hall()->getGameStatus() == STATUS_PREPARING; });
    RecordingHost& host = RecordingHost::install();
    waitAndTap("Btn_RATE");
    wait(0.4f);
    EXPECT_TRUE(SaveManage::getInstance()->getBoolSave(SAVE_ID_BOOL_IS_RATE_OK, false));
    EXPECT_EQ(host.timesCalled("comment"), 1);
}

TEST_F(Day, ACelebrationWithoutACustomerShowsTheAssistant) {
    launchIntoHall();
    GameScene::running()->showWinForm(WINDOW_ID_CELEBRATE_SELL);
    EXPECT_NE(scene().seek("skeleton/success1/waiter/qingzhu05.json"), nullptr);
}

TEST_F(Day, IsPlayableWhateverTheSaveHolds) {
    start();
    KeyValueStore& store = KeyValueStore::instance();
    store.setInt("SAVE_ID_INT_GAME_DAYS", -5);
    store.setString("SAVE_ID_INT_COIN", "many");
    store.setInt("SAVE_ID_INT_SKIN_WALLPAGE", 999);
    store.setInt("SAVE_ID_INT_SKIN_FLOOR", 2);
    store.setInt("SAVE_ID_INT_AVATAR_SUITID", 12345);
    store.setInt("SAVE_ID_INT_AVATAR_CATID", -1);
    store.setFloat("IS_SOUND_ON", 0.5f);
    playUntil([&] { return hall() != nullptr; });
    store.setString("SAVE_ID_STRING_ROLE3_DATA", "no list");
    store.setString("SAVE_ID_STRING_ROLE4_DATA", "{99,0}");
    looksOver = false; // The statistics show a job that no child did.
    playUntil([&] { return reachable("Img_Close"); });
    EXPECT_EQ(scene().find<ImageView>("Img_Hall_Bg1")->picture().name(), "imgs/hall/hall_skin/bg_wall_1.png");
    EXPECT_TRUE(scene().find("Img_Avatar_0")->isVisible());
    // Reaching day 2 after one day means that -5 was taken for the first day, and the 100 coins
    // below mean that "many" counted for none.
    playUntil([&] { return currentDay() == 2; });
    EXPECT_EQ(coinBalance(), 100);
}

TEST_F(Day, WhatWasLeftUnfinishedIsNotPaidTheNextTime) {
    start();
    saveJobResult(3, {0, true});
    saveJobResult(4, {1, true});
    playUntil([&] { return currentDay() == 2; });
    EXPECT_EQ(coinBalance(), 100);
}

TEST(Avatar, ASuitAndTheTwoHalvesOfAnOutfitReplaceEachOther) {
    Harness game;
    auto* avatar = make<AvatarRender>();
    const auto id = [](DressClass dressClass, int index) {
        return ItemList::getInstance()->getAvatarClass(dressClass)[index]->AvatarID;
    };
    // A newly made AvatarRender is not told what the first one wears, so this checks the outfit
    // that was stored and not the fields of the first.
    const auto worn = [] {
        const auto* other = make<AvatarRender>();
        return std::vector{other->suitID, other->coatID, other->pantsID};
    };
    avatar->setAvatarItem(DRESS_SUIT, id(DRESS_SUIT, 1));
    // A coat takes off the suit and, as pants are now missing, brings the first pants of the list.
    // The suit put on later sets both halves to 0.
    avatar->setAvatarItem(DRESS_COAT, id(DRESS_COAT, 2));
    EXPECT_EQ(worn(), (std::vector{0, id(DRESS_COAT, 2), id(DRESS_PANTS, 0)}));
    avatar->setAvatarItem(DRESS_PANTS, id(DRESS_PANTS, 3));
    EXPECT_EQ(worn(), (std::vector{0, id(DRESS_COAT, 2), id(DRESS_PANTS, 3)}));
    avatar->setAvatarItem(DRESS_SUIT, id(DRESS_SUIT, 1));
    EXPECT_EQ(worn(), (std::vector{id(DRESS_SUIT, 1), 0, 0}));
    EXPECT_FALSE(avatar->find("Img_Avatar_2")->isVisible());
}

TEST(RepeatSprite, LiesAlongASegmentAndKeepsItsPictureWhenTheNextIsMissing) {
    Harness game;
    RepeatSprite* rope = RepeatSprite::create("belt_band.png", RepeatDirection::X);
    rope->placeSprite({5, 5}, {0, 100});
    // The segment now runs from (0, 0) to (0, 100), so it is 100 long and points straight up,
    // which is -90 in clockwise degrees. From (5, 5) it would have been about 95 long. The
    // setSize() below must not shrink it.
    rope->setBeginPos({});
    rope->setSize({1, 1});
    rope->setRepeatTexture("gone.png");
    EXPECT_EQ(rope->contentSize(), (Size{100, 44}));
    EXPECT_FLOAT_EQ(rope->rotation(), -90);
    EXPECT_EQ(RepeatSprite::create("gone.png", RepeatDirection::X), nullptr);
}

/// A tap on the menu's mini-game button and one on a department's door, one after the other.
struct Taps {
    const char* what;
    bool miniGameFirst;
    float between;
    /// Whether the mini-game's action is due first: it comes a fifth of a second after its tap, the door's a second.
    bool miniGameActsFirst;
};

struct ADoorAndTheMiniGames : Day, testing::WithParamInterface<Taps> {};

TEST_P(ADoorAndTheMiniGames, GiveOneWayNotBoth) {
    const Taps& taps = GetParam();
    planCustomers(1, "{4}");
    playUntilAllWait(1);
    const Scene* game = &scene();
    Widget* door = hall()->areaOfModule(MODULE_GOODS);
    ASSERT_TRUE(reachable("Img_MiniGame") && reach(door));
    ASSERT_TRUE(taps.miniGameFirst ? tap("Img_MiniGame") : tap(door));
    wait(taps.between);
    ASSERT_TRUE(taps.miniGameFirst ? tap(door) : tap("Img_MiniGame"));
    bool miniGameCame = false;
    for (int frame = 0; frame < 180; ++frame) {
        step();
        miniGameCame = miniGameCame || &scene() != game;
    }
    if (miniGameCame) {
        waitAndTap("Button_Close");
        waitUntil([&] { return &scene() == game; });
        // The door's action may have been held back by the mini-game; two seconds in the hall are
        // enough for its one-second delay to run out.
        wait(2);
    }
    const bool departmentOpened = window() != WINDOW_ID_HALL;
    EXPECT_EQ(miniGameCame, taps.miniGameActsFirst);
    EXPECT_EQ(departmentOpened, !taps.miniGameActsFirst);
}

// The door is due 1 second after its tap. A game tapped 0.5 later is due at 0.7 and wins; tapped
// 0.8 later it is due at 1.0, level with the door, and the door goes first.
INSTANTIATE_TEST_SUITE_P(Hall, ADoorAndTheMiniGames,
                         testing::Values(Taps{"TheMiniGameAndAtOnceTheDoor", true, 0, true},
                                         Taps{"TheDoorAndSoonTheMiniGame", false, 0.5f, true},
                                         Taps{"TheDoorAndTheMiniGameJustBeforeTheDoorActs", false, 0.8f, false}),
                         [](const testing::TestParamInfo<Taps>& taps) { return taps.param.what; });

} // namespace
} // namespace game
