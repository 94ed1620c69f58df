// The mini-games, and the run that wins one of them from the title screen.
#include "Classes/Entity/Progress.h"
#include "Classes/hall/BuySuccessForm.h"
#include "Classes/minigames/MiniFindCatScene.h"
#include "Classes/minigames/MiniFishingScene.h"
#include "Classes/minigames/MiniGame.h"
#include "Classes/minigames/MiniHitMouseScene.h"
#include "Classes/ui/MiniGameLauncher.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"
#include "tests/robot/scripts/Effects.h"

#include <numeric>

namespace game {
namespace {

using namespace minigames;

/// The score on the game's board, as the child reads it; -1 without a board.
int scoreShown(MiniBaseLayer& game) {
    const Label* board = game.seek<Label>("Label_Coin");
    return board && !board->string().empty() ? std::stoi(board->string()) : -1;
}

/// Since when the panel at the end has shown, and when the child tapped to try again.
struct Showing {
    double since = -1;
    double retried = -1;
};
constexpr double kSecondsToStartAgain = 3;
constexpr double kSecondsToReadPanel = 2;

/// Takes a win home and tries again after a loss. False while the game is on.
bool answerPanel(Robot& robot, MiniBaseLayer& game) {
    const RefPtr<Node> screen = &game;
    if (game.isPaused()) {
        if (robot.tap("Button_Close"))
            robot.expect(!game.isPaused(), "going on after a pause", "the game stays paused");
    } else if (game.isOver()) {
        robot.shot(game.hasWon() ? "minigame-won" : "minigame-lost", 1.5f);
        // The way on pops in after a second; a child looks before tapping it.
        auto& panel = memoryOf<Showing>(game);
        if (panel.since < 0) panel.since = robot.gameSeconds();
        if (robot.gameSeconds() - panel.since < kSecondsToReadPanel) return true;
        // A retry starts the game on a fresh screen, which the next move plays. The robot lets go of this one at once:
        // held on, it would end only after the fresh one had started its tune, and stop that as it ends.
        if (panel.retried >= 0) {
            robot.expect(robot.gameSeconds() - panel.retried < kSecondsToStartAgain, "trying again after a loss",
                         "the game did not start again");
            return true;
        }
        const bool retries = !game.hasWon();
        if (!retries) {
            robot.tap("Button_Quit");
        } else if (robot.tapAndEndTheMove("Button_Retry")) {
            panel.retried = robot.gameSeconds();
        }
    } else {
        robot.madeProgress(); // The clock runs, or the rounds go on.
        return false;
    }
    return true;
}

/// The first strike of a game that has not yet added to the score, and the score before it.
struct Strike {
    double at = -1;
    int scoreBefore = 0;
    bool waitedForTheCoins = false;
};
constexpr double kSecondsForTheCoins = 3;

/// Strikes each mouse that runs through a lane, and once a game a lane that none is in.
const Script<MiniHitMouseScene> mouseScript([](Robot& robot, MiniHitMouseScene& game) {
    if (answerPanel(robot, game)) return;
    const RefPtr<Node> screen = &game;
    // A strike's coins fly to the score while the next mice come: they are looked for while the robot strikes on.
    auto& strike = memoryOf<Strike>(game);
    if (strike.at >= 0 && scoreShown(game) > strike.scoreBefore) strike.at = -1;
    if (strike.at >= 0)
        robot.expect(robot.gameSeconds() - strike.at < kSecondsForTheCoins, "striking a mouse",
                     "its coins did not add to the score");
    const std::vector<Mouse*> mice = game.pieces<Mouse>();
    const auto isInLane = [&](int lane) {
        return std::ranges::any_of(mice, [&](const Mouse* mouse) {
            return mouse->getState() == MOUSESTATE_RUNNING && mouse->collisionRect().intersects(game.strikeArea(lane));
        });
    };
    static NodeSet missed;
    std::vector<int> lanes(MiniHitMouseScene::kLanes);
    std::iota(lanes.begin(), lanes.end(), 0);
    for (const int lane : robot.inSomeOrder(lanes)) {
        if (isInLane(lane) || mice.empty() || missed.contains(game)) continue;
        missed.insert(game);
        // A mouse hit a moment ago may still be adding its coins to the score; the strike must hit none that runs.
        std::vector<RefPtr<Mouse>> running;
        for (Mouse* mouse : mice) {
            if (mouse->getState() == MOUSESTATE_RUNNING) running.emplace_back(mouse);
        }
        robot.click(game.strikeArea(lane).center());
        robot.step();
        robot.expect(
            std::ranges::none_of(running, [](const auto& mouse) { return mouse->getState() == MOUSESTATE_HIT; }),
            "striking an empty lane", "a mouse was hit");
        return;
    }
    for (Mouse* mouse : robot.inSomeOrder(mice)) {
        if (mouse->getState() != MOUSESTATE_RUNNING) continue;
        if (mouse->position().x > 300) robot.shot(format("minigame-mouse-%d", mouse->getMouse()));
        for (int lane = 0; lane < MiniHitMouseScene::kLanes; ++lane) {
            if (!mouse->collisionRect().intersects(game.strikeArea(lane))) continue;
            const RefPtr<Node> struck = mouse;
            const int score = scoreShown(game);
            robot.click(game.strikeArea(lane).center());
            robot.expect(mouse->getState() == MOUSESTATE_HIT, "striking a mouse", "it runs on");
            if (strike.at < 0) strike = {robot.gameSeconds(), score, strike.waitedForTheCoins};
            // Once a game the robot watches the coins come, for the gallery's pictures of them.
            if (std::exchange(strike.waitedForTheCoins, true)) return;
            expectSoon(
                robot, [&] { return scoreShown(game) > score || game.isOver(); }, "striking a mouse",
                "its coins did not add to the score", kSecondsForTheCoins);
            robot.shot("minigame-mouse-hit", 0.1f);
            return robot.shot("minigame-mouse-dizzy", 0.5f);
        }
    }
});

/// A cat found adds to the score; an empty box ends the game.
void pickBox(Robot& robot, MiniFindCatScene& game, BOXSTATE state) {
    const RefPtr<Node> screen = &game;
    const std::vector<Box*> boxes = robot.inSomeOrder(game.pieces<Box>());
    const int score = scoreShown(game);
    robot.click((*std::ranges::find(boxes, state, &Box::getState))->worldPosition());
    if (state == BOXSTATE_CAT) {
        expectSoon(
            robot, [&] { return scoreShown(game) > score; }, "finding the cat", "the score did not grow", 4);
        robot.shot("minigame-cat-found", 1);
    } else {
        // The other boxes open to show where the cat was, before the board comes.
        robot.shot("minigame-cat-wrong", 1);
        expectSoon(
            robot, [&] { return game.isOver() && scoreShown(game) == score; }, "picking an empty box",
            "the game goes on", 4);
    }
}

const Script<MiniFindCatScene> catScript([](Robot& robot, MiniFindCatScene& game) {
    if (answerPanel(robot, game)) return;
    if (game.pieces<Box>().size() == 3) robot.shot("minigame-cat-hides", 0.6f);
    if (game.getGameState() != GameState::Ready) return;
    robot.shot("minigame-cat-pick", 0.5f);
    // Only a wrong pick ends the game.
    pickBox(robot, game, game.hasWon() ? BOXSTATE_EMPTY : BOXSTATE_CAT);
});

/// What a cast would bring up if it were made now.
const Fish* fishInLine(const MiniFishingScene& game) {
    using Game = MiniFishingScene;
    const Size window = Director::instance().winSize();
    const std::vector<Fish*> swimmers = game.pieces<Fish>();
    for (int glance = 0;; ++glance) {
        const float seconds = static_cast<float>(glance) * 2 * kStep; // Every other step of the cast.
        if (seconds >= Game::kCastSeconds) break;
        const Rect hook = game.hookBox(mix(Game::kShortestRope, Game::kLongestRope, seconds / Game::kCastSeconds));
        for (const Fish* fish : swimmers) {
            const Size size = fish->contentSize();
            const float speed = (window.width + size.width) / fish->data().swimSeconds;
            const Vec2 swum{speed * seconds * (fish->getDirection() == FISH_SWIMS_RIGHT ? 1.f : -1.f), 0};
            if (hook.intersects(squareAround(fish->position() + swum, size.height))) return fish;
        }
    }
    return nullptr;
}

const Script<MiniFishingScene> fishingScript([](Robot& robot, MiniFishingScene& game) {
    if (answerPanel(robot, game) || game.hasWon() || game.getGameState() != GameState::Ready) return;
    const Fish* fish = fishInLine(game);
    if (!fish || fish->data().kind == CatchKind::CostsTime) return;
    robot.click(game.contentSize().center());
    robot.expect(game.getGameState() == GameState::Busy, "casting the hook", "the hook did not go");
    if (game.getScore() > 5) robot.shot("minigame-fishing", 1);
    if (game.getScore() > 20) robot.shot("minigame-fishing-later", 1.5f);
});

// Left to itself, the robot starts the game that it is shown and leaves the list.
const Script<MiniGamePreview> previewScript([](Robot& robot, MiniGamePreview&) { robot.tap("Button_Start"); });
const Script<MiniGame> listScript([](Robot& robot, MiniGame&) { robot.tap("Button_Close"); });

/// The game whose picture the robot tapped in the list, while it looks at the game's preview; -1 for none.
int gameChosen = -1;

const Shows<MiniGamePreview> previewShows({
    {"the game shown", "the picture and the name of the game tapped in the list",
     [](Robot& robot, MiniGamePreview& preview) -> Difference {
         if (gameChosen < 0) return {};
         const MiniGameData& game = miniGameDatas[gameChosen];
         const std::string& picture = partOf<ImageView>(robot, preview, "Image_Game").picture().name();
         const std::string& name = partOf<ImageView>(robot, preview, "Image_Name_Title").picture().name();
         if (picture != game.previewImage) return format("shows %s, not %s", picture.c_str(), game.previewImage);
         return unlessEqual(name, std::string(game.titleImage));
     }},
    {"the start button", "wholly in the window",
     [](Robot& robot, MiniGamePreview& preview) -> Difference {
         const Node& start = partOf(robot, preview, "Button_Start");
         const Rect box = start.worldBox();
         const Size window = Director::instance().winSize();
         if (!isStill(start, preview)) return {};
         if (!isSeen(start)) return "does not show";
         if (box.left() < -1 || box.bottom() < -1 || box.right() > window.width + 1 || box.top() > window.height + 1)
             return "is cut off by the window";
         return {};
     }},
});

/// Taps the game's picture in the list, and waits for its preview.
void choose(Robot& robot, int index) {
    robot.waitUntil([&] { return robot.reachable("Item_1"); });
    robot.wait(0.6f); // A look at the list first.
    gameChosen = index;
    robot.waitAndTap(format("Item_%d", index + 1));
    robot.waitUntil([&] { return dynamic_cast<MiniGamePreview*>(robot.topScreen()) != nullptr; },
                    "the game's preview did not come");
    robot.wait(0.6f);
}

void winMiniGame(Robot& robot, int index) {
    constexpr double kLongestVisitSeconds = 900;
    robot.require(index < std::ssize(miniGameDatas), format("there is no mini-game %d", index));
    robot.launch();
    robot.waitAndTap("Img_MiniGame");
    const long long coins = robot.ledger().coins;
    robot.shot("minigame-loading", 0.9f);
    robot.waitUntil([&] { return robot.reachable("Item_1"); });
    robot.shot("minigame-list");
    // By the seed, a look at another game first, and back to the list.
    std::vector<int> others;
    for (int other = 0; other < std::ssize(miniGameDatas); ++other) {
        if (other != index) others.push_back(other);
    }
    others.push_back(-1);
    if (const int other = robot.inSomeOrder(others).front(); other >= 0) {
        choose(robot, other);
        robot.wait(0.5f);
        robot.pressBackKey();
        gameChosen = -1;
    }
    choose(robot, index);
    robot.shot(format("minigame-preview-%d", index), 0.3f);
    robot.waitAndTap("Button_Start");
    gameChosen = -1;
    robot.shot(format("minigame-countdown-%d", index), 0.45f);
    // Paused soon after the countdown, or a while into the play.
    constexpr float kSecondsBeforePause[] = {1.5f, 2.5f, 4};
    robot.wait(robot.inSomeOrder(std::vector(std::begin(kSecondsBeforePause), std::end(kSecondsBeforePause))).front());
    robot.waitAndTap("Button_Pause");
    const auto* playing = dynamic_cast<MiniBaseLayer*>(robot.topScreen());
    robot.expect(playing && playing->isPaused(), "pausing a mini-game", "it goes on");
    robot.shot("minigame-pause", 1.2f);
    robot.wait(2); // Its buttons pop in, and the child looks at them.
    robot.waitAndTap("Button_Close");
    robot.expect(!playing->isPaused(), "going on after a pause", "the game stays paused");

    if (auto* cat = dynamic_cast<MiniFindCatScene*>(robot.topScreen())) {
        // The quickest game to lose, for the other verdict and the retry.
        robot.waitUntil([&] { return cat->getGameState() == GameState::Ready; });
        pickBox(robot, *cat, BOXSTATE_EMPTY);
    }
    robot.playUntil([&] {
        robot.require(robot.gameSeconds() < kLongestVisitSeconds, "the game was never won");
        return dynamic_cast<BuySuccessForm*>(robot.topScreen()) != nullptr;
    });
    robot.require(robot.ledger().coins == coins + pays::kForMiniGameWon, "the win was not announced once");
    // The title screen has no coin board: the balance that the hall's board will show is held to the books.
    robot.require(
        coinBalance() == robot.ledger().coins,
        format("the win was not paid once: the balance is %d, the books %lld", coinBalance(), robot.ledger().coins));
    robot.require(robot.sounds->loops.empty(), "a looped sound has outlived its game");
    expectSoon(
        robot, [&] { return robot.sounds->isPlayingTune("music_title"); }, "taking a win home",
        "the title's music is not back");
}

const bool registered =
    Scenario::add({"minigame", "minigame N  wins a mini-game: 0 mouse, 1 cat, 2 fishing", winMiniGame, [] {
                       return std::vector{0, 1, 2};
                   }});

} // namespace
} // namespace game
