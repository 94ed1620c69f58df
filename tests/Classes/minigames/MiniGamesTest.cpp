// The visit to the mini-games, their panels, and the rules that a winning robot never meets.
#include "Classes/Entity/Progress.h"
#include "Classes/minigames/MiniFindCatScene.h"
#include "Classes/minigames/MiniFishingScene.h"
#include "Classes/minigames/MiniGame.h"
#include "Classes/minigames/MiniHitMouseScene.h"
#include "Classes/ui/MiniGameLauncher.h"
#include "tests/robot/Ledger.h"
#include "tests/support/Testing.h"

namespace game {
namespace {

using namespace minigames;

/// At the list, entered from the hall.
struct MiniGames : testing::Test, Robot {
    // A visit to the games is under way when a test begins. The volumes are set first, to two
    // unlike values, because a pause silences the sound and leaving or resuming must give back
    // exactly these. hostScene is noted before enter(), while scene() is still the hall's. Closing
    // the list ends the visit, and its outcome then arrives in `results`.
    MiniGames() {
        launchIntoHall();
        hostScene = &scene();
        audio().setMusicVolume(kVolumes.x);
        audio().setEffectsVolume(kVolumes.y);
        enter();
    }

    void enter() {
        startMiniGame([this](int result) { results.push_back(result); });
        waitForList();
    }
    void waitForList() {
        waitUntil([this] { return reachable("Item_1"); });
    }
    template <class Game> Game& start(GameIndex index) {
        // The items on the list are numbered one higher than the games' indices. The cast to a
        // reference below throws if a different game came up.
        waitAndTap(format("Item_%d", index + 1));
        waitAndTap("Button_Start");
        return dynamic_cast<Game&>(*topScreen());
    }
    void waitForMove(const MiniBaseLayer& game) {
        waitUntil([&] { return game.getGameState() == GameState::Ready; });
    }
    Mouse* waitForMouse(const MiniHitMouseScene& game, float x) {
        waitUntil([&] { return !game.pieces<Mouse>().empty() && game.pieces<Mouse>().front()->position().x > x; });
        return game.pieces<Mouse>().front();
    }

    static Vec2 volumes() { return {audio().musicVolume(), audio().effectsVolume()}; }
    long timesPlayed(EFFECT_MUSIC id) const { return std::ranges::count(sounds->effects, musicDatas[id].oggPath()); }
    std::string label(std::string_view name) const { return scene().find<Label>(name)->string(); }

    static constexpr Vec2 kVolumes{0.4f, 0.7f};
    Scene* hostScene;
    std::vector<int> results;
};

// A box in that state must be there, as the result of the search is not checked; the tests ask
// after waitForMove(). The vector has a name because a search in a temporary would give back no
// usable iterator.
Box* boxWith(const MiniFindCatScene& game, BOXSTATE state) {
    const std::vector<Box*> boxes = game.pieces<Box>();
    return *std::ranges::find(boxes, state, &Box::getState);
}

TEST_F(MiniGames, ALostGameLeadsBackToTheListAndCountsAsPlayedForThatVisitOnly) {
    auto& game = start<MiniFindCatScene>(GAME_FIND_CAT);
    waitForMove(game);
    click(boxWith(game, BOXSTATE_EMPTY)->worldPosition());
    wait(3.4f);
    EXPECT_EQ(timesPlayed(EFFECT_GAMEOVER), 1);
    EXPECT_TRUE(scene().find("Img_Fail_Title")->isShown());
    EXPECT_FALSE(scene().find("Img_Success_Title")->isShown());
    EXPECT_TRUE(reachable("Button_Retry"));
    EXPECT_FALSE(reachable("Button_Pause"));

    pressBackKey();
    waitForList();
    // Losing is not the end of the visit: the host hears of it when the list is closed, and then
    // once, as played. The second visit turns back before a game begins and ends as not played, so
    // nothing was carried over.
    EXPECT_TRUE(results.empty());
    tap("Button_Close");
    EXPECT_EQ(&scene(), hostScene);

    enter();
    tap("Item_3");
    pressBackKey();
    waitForList();
    pressBackKey();
    EXPECT_EQ(results, (std::vector<int>{RESULT_PLAYED, RESULT_NOT_PLAYED}));
}

TEST(MiniGame, ThatCannotBeBuiltIsLoggedAndLeadsBackToTheHost) {
    TemporaryFolder assets;
    // Rigs that hold no armature of the names that the games ask for.
    for (const char* file : {kHitMouseArmatureFile, kFindCatArmatureFile})
        assets.write(file, R"({"name": "Renamed", "nodes": []})");
    Harness game;
    game.launchIntoHall(&assets);
    const Scene* host = &game.scene();
    const auto tapOn = [&](const char* name) {
        game.click(game.scene().find<Widget>(name)->worldBox().center());
        game.wait(0.5f);
    };
    for (const auto& [item, file] : {std::pair{"Item_1", kHitMouseArmatureFile}, {"Item_2", kFindCatArmatureFile}}) {
        SCOPED_TRACE(item);
        std::vector<int> results;
        startMiniGame([&](int result) { results.push_back(result); });
        game.wait(3.5f);
        tapOn(item);
        tapOn("Button_Start");
        // The visit ends by itself, the host gets one result, and the log names the file
        // concerned.
        EXPECT_EQ(&game.scene(), host);
        EXPECT_EQ(results, std::vector{static_cast<int>(RESULT_NOT_PLAYED)});
        EXPECT_TRUE(game.logged(file));
    }
}

TEST_F(MiniGames, QuittingAWinTwiceReturnsOnceAndPaysOnce) {
    tap("Button_Close");
    // With a scene below the host's, a second pop would show.
    auto* form = make<Form>(WINDOW_ID_NONE);
    Director::instance().pushScene(Scene::holding(form));
    step();
    const int coins = coinBalance();
    int returns = 0;
    form->playMiniGame(false, [&] { ++returns; });
    auto& game = start<MiniFindCatScene>(GAME_FIND_CAT);
    playUntil([&] { return game.hasWon(); });

    game.quitGame();
    game.quitGame();
    wait(0.3f);
    // One pop returns to the pushed scene; a second would have gone on to the hall below.
    EXPECT_EQ(&scene(), form->parent());
    EXPECT_EQ(coinBalance(), coins + kMiniGameReward);
    EXPECT_EQ(returns, 1);
}

TEST_F(MiniGames, AFingerLiftedJustAfterTheBackKeyDoesNotReplaceTheHostsScene) {
    // Holding a reference keeps the scene's address from being reused, so equal pointers do mean
    // the same scene.
    const RefPtr<Scene> host = hostScene;
    grab(reachable("Item_1"));
    pressBackKey();
    // The finger was put down on an item of a list that has been left since; lifting it must not
    // start that game over the hall.
    letGo();
    step();
    EXPECT_EQ(&scene(), host.get());
}

TEST_F(MiniGames, LeavingFromThePauseOfEachGameRestoresTheVolumesAndFreesEveryTexture) {
    for (const GameIndex index : {GAME_HIT_MOUSE, GAME_FIND_CAT, GAME_FISHING}) {
        start<MiniBaseLayer>(index);
        wait(3);
        pressBackKey();
        waitAndTap("Button_Quit");
        EXPECT_EQ(volumes(), kVolumes);
        EXPECT_EQ(sounds->music, "");
    }
    const auto cachedPages = [] {
        int count = 0;
        const auto root = files::locate("Minigames/Mini_UI_List.json")->parent_path().parent_path();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "small/Minigames")) {
            count += PictureCache::instance().hasTexture(entry.path().lexically_relative(root).string());
        }
        return count;
    };
    // Shows that the count does find pages, without which the 0 below would prove nothing.
    EXPECT_GT(cachedPages(), 3);
    waitAndTap("Button_Close");
    wait(0.1f);
    EXPECT_EQ(cachedPages(), 0);
    EXPECT_EQ(Armature::create("FindCatAni"), nullptr);
}

TEST_F(MiniGames, AStationGoesOnWhereItStood) {
    tap("Button_Close");
    openWindow(WINDOW_ID_GOODS_SUPPLY);
    auto& station = dynamic_cast<StationForm&>(*topScreen());
    // With nothing done yet, a station begun anew would look the same as one that goes on.
    playUntil([&] { return doneItems(station) > 0; });
    const int done = doneItems(station);
    const std::size_t items = station.getItems().size();

    station.playMiniGame(false, {});
    start<MiniBaseLayer>(GAME_FISHING);
    playUntil([&] { return &scene() == hostScene; });
    EXPECT_EQ(doneItems(station), done);
    EXPECT_EQ(station.getItems().size(), items);
    playUntil([&] { return window() == WINDOW_ID_CELEBRATE_SUPPLY; });
}

TEST_F(MiniGames, APausedMouseStandsStillAndCannotBeHit) {
    auto& game = start<MiniHitMouseScene>(GAME_HIT_MOUSE);
    const Mouse* mouse = waitForMouse(game, 690);
    const Vec2 place = mouse->position();
    const int time = game.getTime();
    pressBackKey();
    wait(5);
    // A click hits by its row: x is 20 while the mouse is beyond 690. The same click, without
    // effect during the pause, strikes after it.
    click({20, place.y});
    EXPECT_EQ(mouse->getState(), MOUSESTATE_RUNNING);
    EXPECT_EQ(mouse->position(), place);
    EXPECT_EQ(game.getTime(), time);

    tap("Button_Close");
    click({20, place.y});
    EXPECT_EQ(mouse->getState(), MOUSESTATE_HIT);
    wait(1.2f);
    EXPECT_EQ(label("Label_Coin"), "1");
}

TEST_F(MiniGames, ThePausePanelsWayOnTakesThePlaceOfThePauseButtonWhollyInTheWindow) {
    for (const GameIndex index : {GAME_HIT_MOUSE, GAME_FIND_CAT, GAME_FISHING}) {
        SCOPED_TRACE(index);
        start<MiniBaseLayer>(index);
        wait(3);
        const Vec2 pause = scene().find("Button_Pause")->worldBox().center();
        tap("Button_Pause");
        wait(2);
        const Rect close = scene().find("Button_Close")->worldBox();
        EXPECT_TRUE(close.contains(pause)) << close.center() << " for a pause button at " << pause;
        const Rect window{{}, Director::instance().winSize()};
        EXPECT_TRUE(window.contains(close.origin) && window.contains(close.origin + close.size.extent()))
            << close.origin << " to " << close.origin + close.size.extent();
        EXPECT_FALSE(scene().find("Button_Pause")->isShown()) << "it peeks out behind the way on";
        waitAndTap("Button_Close");
        EXPECT_TRUE(reachable("Button_Pause"));
        tap("Button_Pause");
        wait(2);
        waitAndTap("Button_Quit");
    }
}

TEST_F(MiniGames, ASecondPauseDoesNotMakeTheSilenceLast) {
    auto& game = start<MiniBaseLayer>(GAME_FIND_CAT);
    // The finger is on the pause button while the back key pauses, so lifting it asks for a second
    // pause. Had that one noted the volumes afresh, it would have kept 0 and 0 as the ones to
    // restore.
    grab(reachable("Button_Pause"));
    pressBackKey();
    letGo();
    EXPECT_EQ(volumes(), Vec2{});
    pressBackKey();
    EXPECT_FALSE(game.isPaused());
    EXPECT_FALSE(scene().seek("Panel_Board"));
    EXPECT_EQ(volumes(), kVolumes);
}

TEST_F(MiniGames, ARestartBeginsAfreshWithSound) {
    auto& game = start<MiniHitMouseScene>(GAME_HIT_MOUSE);
    playUntil([&] { return game.getScore() > 0; });
    tap("Button_Pause");
    waitAndTap("Button_Restart");
    // The pause had muted the sound, so a restart from its panel has to bring the volumes back as
    // well as reset the score and the clock.
    step();
    EXPECT_EQ(label("Label_Coin"), "0");
    EXPECT_EQ(label("Label_Time"), "2:00");
    EXPECT_EQ(volumes(), kVolumes);
    EXPECT_EQ(sounds->music, musicDatas[EFFECT_MOUSEBG].oggPath());
}

TEST_F(MiniGames, ANativeAdGetsTheGapInTheBoardAndGoesWithThePanel) {
    std::optional<Rect> ad;
    tools()._isNativeAdLoaded = [] { return true; };
    tools()._showNativeAd = [&](Rect place) { ad = place; };
    tools()._hideNativeAd = [&] { ad.reset(); };
    start<MiniBaseLayer>(GAME_FIND_CAT);
    pressBackKey();
    wait(0.4f);
    // No ad at 0.4 seconds, one by 1.2, when it must fill the gap from edge to edge.
    EXPECT_FALSE(ad);
    wait(0.8f);
    ASSERT_TRUE(ad);
    EXPECT_FLOAT_EQ(ad->top(), scene().find("Panel_Board_Top")->worldBox().bottom());
    EXPECT_FLOAT_EQ(ad->bottom(), scene().find("Panel_Board_Bottom")->worldBox().top());
    EXPECT_TRUE(reachable("Button_Quit"));
    tap("Button_Close");
    EXPECT_FALSE(ad);
}

TEST_F(MiniGames, NothingSoundsWhileTheGamesSoundIsOff) {
    SoundManage::getInstance()->setSoundOn(false);
    ledger().sound.setByHand(false);
    // Sounds from the way in are already recorded, so the list is emptied before the silence is
    // measured.
    sounds->effects.clear();
    start<MiniBaseLayer>(GAME_HIT_MOUSE);
    wait(10);
    EXPECT_TRUE(sounds->effects.empty());
    EXPECT_EQ(sounds->music, "");
}

TEST_F(MiniGames, ABoxIsHitWhereItIsDrawnInEveryRound) {
    auto& game = start<MiniFindCatScene>(GAME_FIND_CAT);
    for (int round = 1; round <= 32; ++round) {
        waitForMove(game);
        madeProgress();
        const Box* box = boxWith(game, BOXSTATE_CAT);
        const Rect drawn = box->parent()->toWorld().apply(box->collisionRect());
        // Half the box's size, turned towards the middle of the screen. For a box of 100 by 80
        // centred at (200, 300) it is (50, 40): the first click, at (147.5, 258), lies just past
        // the outer corner and must miss; the second, at (247.5, 338), lies just within the
        // opposite corner and must hit.
        const Vec2 inwards = drawn.size.center() * Vec2{box->position().x < 480 ? 1.f : -1.f, 1};
        click(drawn.center() - inwards * 1.05f);
        ASSERT_FALSE(box->getSelected()) << round;
        click(drawn.center() + inwards * 0.95f);
        ASSERT_TRUE(box->getSelected()) << round;
    }
    wait(1.9f);
    EXPECT_EQ(game.getScore(), 107);
}

TEST_F(MiniGames, TheRoundLabelShowsTheRoundThatWasPlayed) {
    auto& game = start<MiniFindCatScene>(GAME_FIND_CAT);
    // While the child picks, the label shows the round on the boxes.
    const auto pick = [&](BOXSTATE state, int round) {
        waitForMove(game);
        EXPECT_EQ(label("Label_Round"), std::to_string(round));
        const Box* box = boxWith(game, state);
        click(box->parent()->toWorld().apply(box->collisionRect()).center());
    };
    EXPECT_EQ(label("Label_Round"), "1");
    // Rounds 1 and 2 each pay a coin, which shows the round that it was found in.
    for (int round = 1; round <= 2; ++round) {
        // The coin lands some time after the pick; by then the label must still show this round
        // and not the next.
        pick(BOXSTATE_CAT, round);
        waitUntil([&] { return game.getScore() == round; });
        EXPECT_EQ(label("Label_Round"), std::to_string(round));
    }
    // An empty box ends the game in round 3, which the label must go on showing.
    pick(BOXSTATE_EMPTY, 3);
    waitUntil([&] { return game.isOver(); });
    EXPECT_EQ(label("Label_Round"), "3");
}

TEST_F(MiniGames, EscapesCostTimeAndACoinThatLandsAfterTheEndIsNotPaid) {
    auto& game = start<MiniHitMouseScene>(GAME_HIT_MOUSE);
    waitUntil([&] { return timesPlayed(EFFECT_DECREASETIME) == 1; });
    // Seven seconds have run and the first escape takes two more, so a clock that began at 2:00
    // stands at 1:51.
    EXPECT_EQ(game.getTime(), MiniTimedLayer::kGameSeconds - 7 - 2);

    const Mouse* mouse = waitForMouse(game, 690);
    click({20, 10});
    EXPECT_EQ(mouse->getState(), MOUSESTATE_RUNNING);
    click(mouse->position());
    EXPECT_EQ(mouse->getState(), MOUSESTATE_HIT);
    // The time taken here flies to no clock, and the clock's table would see it change by itself.
    looksOver = false;
    // More than the whole clock, taken while the coin of the mouse just hit is still on its way.
    // The game is not over at once; two seconds later it is, the coin has not counted, and the
    // clock shows 0:00 rather than less.
    game.onSubTimeCallback(500);
    EXPECT_FALSE(game.isOver());
    wait(2);
    EXPECT_TRUE(game.isOver());
    EXPECT_EQ(game.getScore(), 0);
    EXPECT_EQ(label("Label_Time"), "0:00");
}

TEST_F(MiniGames, AReelInThatEndsAfterTheGameDoesNotBringItBack) {
    auto& game = start<MiniFishingScene>(GAME_FISHING);
    waitForMove(game);
    looksOver = false; // The time given here flies to no clock.
    game.onAddTimeCallback(10);
    EXPECT_EQ(game.getTime(), MiniTimedLayer::kGameSeconds);
    click({480, 200});
    // The loop sounds while the line is reeled in, so the game is ended in the middle of that;
    // twelve seconds then let the reel finish.
    waitUntil([&] { return !sounds->loops.empty(); });
    game.showGameOverPanel();
    wait(12);
    EXPECT_TRUE(sounds->loops.empty());
    EXPECT_TRUE(game.isOver());
    EXPECT_EQ(game.getScore(), 0);
}

TEST_F(MiniGames, AfterAPauseTheRopeSwingsOnlyIfTheHookIsIn) {
    auto& game = start<MiniFishingScene>(GAME_FISHING);
    const auto swingsAfterPause = [&] {
        // The box is asked for at one fixed rope length, so a difference comes from the swing
        // alone.
        const Rect before = game.hookBox(MiniFishingScene::kShortestRope);
        pressBackKey();
        wait(1);
        EXPECT_EQ(game.hookBox(MiniFishingScene::kShortestRope), before);
        pressBackKey();
        wait(0.1f);
        return game.hookBox(MiniFishingScene::kShortestRope) != before;
    };
    waitForMove(game);
    EXPECT_TRUE(swingsAfterPause());
    // The click sends the hook out; until waitForMove() finds it back, the end of a pause must not
    // set the rope swinging.
    click({480, 200});
    EXPECT_FALSE(swingsAfterPause());
    waitForMove(game);
    EXPECT_TRUE(swingsAfterPause());
}

TEST(SwimHeights, KeepClearOfTheLastFishAndEndHoweverTallItIs) {
    SwimHeights heights;
    float last = 0;
    for (int fish = 0; fish < 200; ++fish) {
        const float y = heights.next(80);
        // exchange() hands back the height before and stores this one. The first comparison is
        // with 0 and passes, as heights start at 140.
        EXPECT_GE(std::abs(y - std::exchange(last, y)), 40);
        EXPECT_TRUE(y >= 140 && y < 350) << y;
    }
    // Half of 280 is 140, the lowest height above, so taller fish push the bottom up: one of 400
    // needs at least 200. The repeated heights check that next() returns even when the last fish
    // leaves little room.
    for (const float height : {280.f, 280.f, 290.f, 290.f, 400.f}) EXPECT_GE(heights.next(height), height / 2);
}

} // namespace
} // namespace game
