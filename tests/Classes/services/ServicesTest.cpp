/*
 * Checks design sizing, saves, text and layout helpers, ads, sound and texture release against a
 * Harness that plays the part of a running game. The save tests open a store file on the harness
 * first and launch afterwards, because the start works on whichever store is open by then.
 * KeyValueStore, SoundManage, PictureCache and the rest are shared instances, so a test sets up
 * the state it relies on. Results are read back from them, from the host's recorded calls, or from
 * the harness's sounds and log.
 */
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Progress.h"
#include "Classes/Entity/SaveManage.h"
#include "Classes/ui/ZanLayout.h"
#include "tests/support/Testing.h"

#include <sqlite3.h>

#include <climits>
#include <fstream>

namespace game {
namespace {

using zan::ZanUtils;
using Texts = std::vector<std::string>;

TEST(DesignSize, KeepsTheHeightOfWideScreensAndTheWidthOfSquareOnes) {
    // 720 / 640 gives 1.125 pixels a unit, and 1280 / 1.125 = 1137.78 units across. GAME_SCALE_X
    // is that width over 960, while GAME_DESTINY_Y is the pixels a unit.
    EXPECT_AT(chooseDesignSize({1280, 720}).extent(), 1137.78f, 640);
    EXPECT_NEAR(GAME_SCALE_X, 1.1851852f, 1e-5f);
    EXPECT_FLOAT_EQ(GAME_DESTINY_Y, 1.125f);
    EXPECT_AT(chooseDesignSize({1024, 768}).extent(), 960, 720);
    EXPECT_FLOAT_EQ(GAME_SCALE_Y, 1.125f);
}

TEST(DesignSize, ShowsAWindowOfAnotherShapeCentredWithTheStoresColourAround) {
    EXPECT_AT(chooseDesignSize({1280, 1024}).extent(), 960, 768);
    // A portrait window stops at 960 x 768: the width sets 1080 / 960 = 1.125 pixels a unit, so
    // the design covers 864 of the 1920 rows.
    EXPECT_AT(chooseDesignSize({1080, 1920}).extent(), 960, 768);
    EXPECT_FLOAT_EQ(GAME_DESTINY_X, 1.125f);
    EXPECT_FLOAT_EQ(GAME_DESTINY_Y, 1.125f);
    EXPECT_AT(chooseDesignSize({3200, 720}).extent(), 1422.22f, 640);

    Harness game({720, 1280});
    game.launchIntoHall();
    // 0.75 pixels a unit make the hall 576 pixels high, with 352 above and below it.
    EXPECT_AT(Director::instance().winSize().extent(), 960, 768);
    // Pixel rows count down from the top while world y counts up, so the world's origin lands on
    // row 352 + 576 = 928.
    EXPECT_AT(Director::instance().worldToPixels().apply(Vec2{0, 0}), 0, 928);
    EXPECT_AT(Director::instance().worldToPixels().apply(Vec2{960, 768}), 720, 352);
    const Image shot = Director::instance().screenshot();
    for (const int y : {0, 340, 940, 1279}) EXPECT_EQ(shot.at(360, y), (Color{0xBF, 0xEB, 0xDD, 0xFF})) << y;
    EXPECT_NE(shot.at(360, 900), (Color{0xBF, 0xEB, 0xDD, 0xFF})); // the floor
}

TEST(Saves, ASecondStartKeepsCoinsAndDay) {
    const TemporaryFolder folder;
    // Both runs use a new Harness on the same file, so the second finds what the first left: 0
    // coins and day 1, then 70 coins and day 2. The folder is declared outside the loop to outlive
    // them.
    for (const int run : {0, 1}) {
        Harness game;
        KeyValueStore::instance().open(folder.path / "save.sqlite");
        game.launch();
        EXPECT_EQ(coinBalance(), run * 70);
        EXPECT_EQ(currentDay(), 1 + run);
        EXPECT_TRUE(Permission::getInstance()->isEnableShowAd());
        changeCoins(70);
        advanceDay();
    }
    EXPECT_EQ(KeyValueStore::instance().getInt("SAVE_ID_INT_COIN"), 140);
}

TEST(Saves, AStartKeepsTheDayAndCoinsOfASaveThatAnotherProgramWrote) {
    // The first-install flag as another program or an older build may have left it, beside a day and coins kept as
    // text and as a real.
    for (const std::string_view flag : {"'1'", "1.0", "'true'", "missing"}) {
        const TemporaryFolder folder;
        const std::filesystem::path file = folder.path / "save.sqlite";
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        std::string rows = "CREATE TABLE store(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                           "INSERT INTO store VALUES('SAVE_ID_INT_GAME_DAYS', '3'), ('SAVE_ID_INT_COIN', 500.0),"
                           "('Enum_SaveID_IsShowAd', 'false');";
        if (flag != "missing")
            rows += format("INSERT INTO store VALUES('SAVE_ID_BOOL_IS_FIRST_INSTALL', %s);", flag.data());
        ASSERT_EQ(sqlite3_exec(database, rows.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);

        // Two starts are needed: the first must not take the save for a new install, and what it
        // writes back must not make the second do so.
        for (const int run : {0, 1}) {
            Harness game;
            KeyValueStore::instance().open(file);
            game.launch();
            EXPECT_EQ(currentDay(), 3) << "flag " << flag << ", start " << run;
            EXPECT_EQ(coinBalance(), 500) << "flag " << flag << ", start " << run;
            EXPECT_FALSE(Permission::getInstance()->isEnableShowAd());
            KeyValueStore::instance().close();
        }
    }
}

TEST(Saves, AStartKeepsTheDayAndCoinsOfASaveWhoseHeaderMiscountsItsFreePages) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.path / "save.sqlite";
    {
        Harness game;
        KeyValueStore::instance().open(file);
        game.launch();
        changeCoins(500);
        for (int day = 1; day < 3; ++day) advanceDay();
        KeyValueStore::instance().close();
    }
    // Every row still reads; only the header's count of free pages is wrong.
    std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).seekp(36).write("\0\0\0\3", 4);

    Harness game;
    KeyValueStore::instance().open(file);
    game.launch();
    EXPECT_EQ(currentDay(), 3);
    EXPECT_EQ(coinBalance(), 500);
    EXPECT_TRUE(game.logged(".damaged-1"));
}

TEST(Saves, IdsOutsideTheirTablesAreRefused) {
    Harness game;
    EXPECT_STREQ(SaveMapping::getSaveKey(static_cast<SAVE_ID>(16)), "SAVE_ID_INT_GAME_DAYS");
    EXPECT_STREQ(SaveMapping::getSaveKey(static_cast<SAVE_ID>(31)), "PS_SAVE_ID_MAX");
    // Getting the default of 9 instead of the 5 just set shows that the write was refused. A form
    // made with such an id must not be found under it either.
    for (const int id : {-2, 40, 1000}) {
        SaveManage::getInstance()->setIntSave(static_cast<SAVE_ID>(id), 5);
        EXPECT_EQ(SaveManage::getInstance()->getIntSave(static_cast<SAVE_ID>(id), 9), 9);
        EXPECT_NE(make<Form>(static_cast<WINDOW_ID>(id)),
                  UIManager::getInstance()->findForm(static_cast<WINDOW_ID>(id)));
    }
}

TEST(Saves, TheOfferWallKeepsTheBalanceBetweenZeroAndTheLargestInt) {
    Harness game;
    game.launchIntoHall();
    // Amounts add up from step to step, so their order counts: 7 + INT_MAX stops at INT_MAX, and
    // INT_MIN then takes that to -1, which is raised to 0. Plain int addition would overflow on
    // the second step.
    for (const auto& [amount, balance] : {std::pair{7, 7}, {INT_MAX, INT_MAX}, {1, INT_MAX}, {INT_MIN, 0}, {-1, 0}}) {
        finishgift(amount);
        EXPECT_EQ(coinBalance(), balance);
    }
    game.wait(0.5f);
    EXPECT_NE(UIManager::getInstance()->findForm(WINDOW_ID_BUY_SUCCESS), nullptr);
}

TEST(ZanUtils, ReadsListsOfAnyLengthAndPoints) {
    // A missing closing brace is tolerated and an empty piece reads as 0, but without the opening
    // brace the list comes out empty.
    EXPECT_EQ(ZanUtils::SplitStringToInt("{1,,2", ","), (std::vector{1, 0, 2}));
    for (const char* empty : {"{}", "", "1,2}"}) EXPECT_TRUE(ZanUtils::SplitString(empty, ",").empty());
    // 999 commas make 1000 pieces, so the value sits at index 999; at() throws if the list was cut
    // short.
    EXPECT_EQ(ZanUtils::SplitStringToFloat("{" + std::string(999, ',') + "2.5}", ",").at(999), 2.5f);
    EXPECT_EQ(ZanUtils::pointToString({12.5f, 3}), "{12.500000,3.000000}");
    EXPECT_AT(ZanUtils::toPoint("{12.5}"), 12.5f, 0);
    EXPECT_AT(ZanUtils::toPoint(nullptr), 0, 0);
    EXPECT_EQ(ZanUtils::toStringForHourTime(3725) + ZanUtils::toStringForMinuteTime(3725) +
                  ZanUtils::toStringForSecondTime(3725),
              "010205");
}

TEST(GTools, SplitsFormatsAndTakesAnyArgument) {
    Harness game;
    // The two splitters differ at the end of the text: split keeps the empty piece after the last
    // separator and splitString drops it. Both keep an empty piece in the middle.
    EXPECT_EQ(GTools::split("a,,b,", ","), (Texts{"a", "", "b", ""}));
    EXPECT_EQ(GTools::splitString("a::b:", ":"), (Texts{"a", "", "b"}));
    EXPECT_EQ(GTools::getStrInPatternString("a,b", ",", 2), "");
    EXPECT_EQ(GTools::intToTime(3725), "2:05");
    EXPECT_EQ(GTools::currentTime(), "08/05");
    EXPECT_TRUE(GTools::randomIndexFromList({4, 5}, 2).empty());

    EXPECT_EQ(GTools::random(7, 0), 7);
    EXPECT_EQ(GTools::split("abc", ""), Texts{"abc"});
    const Image image{2, 1, {kWhite, kBlack}};
    // The far corner of the 2 x 1 image still counts as inside and gives the second pixel. Points
    // beyond it give transparent, even 1e20, which does not fit an int.
    EXPECT_EQ(GTools::getSpriteColor4BByPixel(image, {2, 1}), kBlack);
    for (const Vec2 outside : {Vec2{3, 1}, {1, 2}, {-5, 0}, {1e20f, 0}})
        EXPECT_EQ(GTools::getSpriteColor4BByPixel(image, outside), kTransparent);
    auto* orphan = make<Node>();
    orphan->setPosition({3, 4});
    EXPECT_AT(GTools::toWorldPoint(orphan), 3, 4);
}

TEST(GTools, LaysOutAndPlacesAdsForTheWindow) {
    Harness game({1280, 720});
    game.launch();
    RecordingHost& host = RecordingHost::install();
    auto* node = make<Node>();
    node->setPosition({900, 600});
    GTools::autoLayoutNode(node, 17, LAYOUT_RIGHT, LAYOUT_TOP, LAYOUT_END, LAYOUT_CENTER);
    EXPECT_AT(node->position(), 1077.78f, 600);
    EXPECT_AT(ZanLayout::ZanGetScreenPoint(-20, -30, ZAN_TOP_RIGHT), 1117.78f, 610);
    EXPECT_NEAR(ZanLayout::ZanGetScaleX(), 2.667f, 0.001f);

    GTools::showNativeWithRect({{10, 20}, {100, 200}}, true);
    GTools::showNativeAd(NATIVE_AD_TOP);
    // The host gets whole pixels at 1.125 a unit with the fraction dropped: 20 becomes 22, 100
    // becomes 112 and 200 becomes 225. The rect's x of 10 is replaced by -1.
    EXPECT_EQ(host.calls, (Texts{"showNativeAdWithRect(-1,22,112,225,0)", "showNativeAdWithRect(-1,360,-1,360,0)"}));
}

TEST(GTools, AnimatesTheFramesThatAreLoaded) {
    Harness game;
    // Registering must fail while the frames are not loaded, and that failure must not stop the
    // same name from being registered after addSheet. The overlay comes before addSheet so that
    // the sheet can be found.
    EXPECT_FALSE(GTools::addAnimation("frame", "walk", 9));
    TemporaryFolder assets;
    for (const char* name : {"frame01.png", "frame02.png", "frame03.png"})
        Image{1, 1, {kWhite}}.save(assets.path / name);
    assets.write("sheet.plist",
                 "<plist><dict><key>frames</key><array><string>frame01.png</string><string>frame02.png</string>"
                 "<string>frame03.png</string></array></dict></plist>");
    assets.overlayAssets();
    PictureCache::instance().addSheet("sheet.plist");
    ASSERT_TRUE(GTools::addAnimation("frame", "walk", 3));
    auto* sprite = make<Sprite>();
    sprite->run(animate(*PictureCache::instance().animation("walk")));
    game.scene().addChild(sprite);
    game.wait(1);
    EXPECT_EQ(sprite->picture().name(), "frame02.png");
}

TEST(ZanSDK, TheAdSwitchStopsAdsButNotTheirHiding) {
    Harness game;
    game.launch();
    RecordingHost& host = RecordingHost::install();
    host.answers["isNativeLoaded"] = true;
    ZanSDK* sdk = ZanSDK::getInstance();
    EXPECT_TRUE(sdk->haveNativeAd());
    Permission::getInstance()->disableShowAd();
    // Clearing here leaves the final list with just the calls made after the switch. The host
    // still answers true for a loaded ad, so the false below comes from the switch.
    host.calls.clear();
    sdk->showBannerAD();
    sdk->showPopAD();
    sdk->showNativeAd();
    sdk->showNativeAdForLoading();
    sdk->showNativeAdWithRect(1, 2, 3, 4, 0);
    EXPECT_FALSE(sdk->haveNativeAd());
    sdk->hideBannerAD();
    sdk->showOptAD(1, 2, 3, 4);
    EXPECT_EQ(host.calls, (Texts{"hideBannerAD()", "showOptAD(1,2,3,4)"}));
}

TEST(SoundManage, TheSwitchSilencesEverythingAndBringsBackMusicAndTheLoop) {
    Harness game;
    SoundManage* sound = SoundManage::getInstance();
    sound->playMusic(MUSIC_STATION);
    playLoopedSound(SOUND_MOP_LOOP);
    sound->setSoundOn(false);
    playSound(SOUND_COIN);
    sound->playMusic(MUSIC_STATION);
    EXPECT_TRUE(game.sounds->music.empty());
    EXPECT_TRUE(game.sounds->loops.empty());
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_COIN), 0);
    // The default passed is true, so a false result proves that the switch was stored.
    EXPECT_FALSE(KeyValueStore::instance().getBool("IS_SOUND_ON", true));

    sound->setDefaultScene(SOUND_SCENE_GAME);
    sound->setSoundOn(true);
    // What comes back is the hall music, following the default scene set during the silence, and
    // not the station music played before it.
    EXPECT_TRUE(game.sounds->isPlayingMusic(MUSIC_HALL));
    EXPECT_EQ(game.sounds->loops.size(), 1u);

    // A loop that was stopped while the sound was off stays stopped.
    sound->setSoundOn(false);
    stopSounds();
    sound->setSoundOn(true);
    EXPECT_TRUE(game.sounds->loops.empty());
}

TEST(ResourceManager, FreesAScreensTexturesShortlyAfterTheScreen) {
    Harness game;
    constexpr auto kPage = "small/imgs/goods/goods-1.png"; // A test window shows a pixel a unit.
    // The group is created and dropped at once, like a screen that closes. This first half proves
    // that the texture does get loaded; without it the last check could pass on a texture that
    // never was.
    std::make_unique<SheetGroup>(RESOURCE_GOODS, SheetGroup::KeepTextures).reset();
    game.wait(0.1f);
    EXPECT_TRUE(PictureCache::instance().hasTexture(kPage));
    std::make_unique<SheetGroup>(RESOURCE_GOODS).reset();
    game.wait(0.1f);
    EXPECT_FALSE(PictureCache::instance().hasTexture(kPage));
}

} // namespace
} // namespace game
