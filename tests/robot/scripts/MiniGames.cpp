// The mini-games, and the run that wins one of them from the title screen.
#include "Classes/Entity/Progress.h"
#include "Classes/hall/BuySuccessForm.h"
#include "Classes/minigames/MiniFindCatScene.h"
#include "Classes/minigames/MiniFishingScene.h"
#include "Classes/minigames/MiniGame.h"
#include "Classes/minigames/MiniHitMouseScene.h"
#include "Classes/ui/MiniGameLauncher.h"
#include "tests/robot/Robot.h"

namespace game {
namespace {

using namespace minigames;

/// Takes a win home and tries again after a loss. False while the game is on.
bool answerPanel(Robot& robot, const MiniBaseLayer& game) {
    if (game.isPaused()) {
        robot.tap("Button_Close");
    } else if (game.isOver()) {
        robot.shot(game.hasWon() ? "minigame-won" : "minigame-lost", 1.5f);
        robot.tap(game.hasWon() ? "Button_Quit" : "Button_Retry");
    } else {
        robot.madeProgress(); // The clock runs, or the rounds go on.
        return false;
    }
    return true;
}

const Script<MiniHitMouseScene> mouseScript([](Robot& robot, MiniHitMouseScene& game) {
    if (answerPanel(robot, game)) return;
    for (const Mouse* mouse : game.pieces<Mouse>()) {
        if (mouse->getState() != MOUSESTATE_RUNNING) continue;
        if (mouse->position().x > 300) robot.shot(format("minigame-mouse-%d", mouse->getMouse()));
        for (int lane = 0; lane < MiniHitMouseScene::kLanes; ++lane) {
            if (!mouse->collisionRect().intersects(game.strikeArea(lane))) continue;
            robot.click(game.strikeArea(lane).center());
            robot.shot("minigame-mouse-hit", 0.1f);
            return robot.shot("minigame-mouse-dizzy", 0.5f);
        }
    }
});

void pickBox(Robot& robot, const MiniFindCatScene& game, BOXSTATE state) {
    const std::vector<Box*> boxes = game.pieces<Box>();
    robot.click((*std::ranges::find(boxes, state, &Box::getState))->worldPosition());
}

const Script<MiniFindCatScene> catScript([](Robot& robot, MiniFindCatScene& game) {
    if (answerPanel(robot, game)) return;
    if (game.pieces<Box>().size() == 3) robot.shot("minigame-cat-hides", 0.6f);
    if (game.getGameState() != GameState::Ready) return;
    robot.shot("minigame-cat-pick", 0.5f);
    // Only a wrong pick ends the game.
    pickBox(robot, game, game.hasWon() ? BOXSTATE_EMPTY : BOXSTATE_CAT);
    robot.shot(game.hasWon() ? "minigame-cat-wrong" : "minigame-cat-found", 1);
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
    if (game.getScore() > 5) robot.shot("minigame-fishing", 1);
    if (game.getScore() > 20) robot.shot("minigame-fishing-later", 1.5f);
});

// Left to itself, the robot starts the game that it is shown and leaves the list.
const Script<MiniGamePreview> previewScript([](Robot& robot, MiniGamePreview&) { robot.tap("Button_Start"); });
const Script<MiniGame> listScript([](Robot& robot, MiniGame&) { robot.tap("Button_Close"); });

void winMiniGame(Robot& robot, int index) {
    constexpr double kLongestVisitSeconds = 900;
    robot.require(index < std::ssize(miniGameDatas), format("there is no mini-game %d", index));
    robot.launch();
    robot.waitAndTap("Img_MiniGame");
    const int coins = coinBalance();
    robot.shot("minigame-loading", 0.9f);
    robot.waitUntil([&] { return robot.reachable("Item_1"); });
    robot.shot("minigame-list");
    robot.waitAndTap(format("Item_%d", index + 1));
    robot.shot(format("minigame-preview-%d", index), 0.3f);
    robot.waitAndTap("Button_Start");
    robot.shot(format("minigame-countdown-%d", index), 0.45f);
    robot.wait(2.5f);
    robot.waitAndTap("Button_Pause");
    robot.shot("minigame-pause", 1.2f);
    robot.waitAndTap("Button_Close");

    if (const auto* cat = dynamic_cast<MiniFindCatScene*>(robot.topScreen())) {
        // The quickest game to lose, for the other verdict and the retry.
        robot.waitUntil([&] { return cat->getGameState() == GameState::Ready; });
        pickBox(robot, *cat, BOXSTATE_EMPTY);
    }
    robot.playUntil([&] {
        robot.require(robot.gameSeconds() < kLongestVisitSeconds, "the game was never won");
        return dynamic_cast<BuySuccessForm*>(robot.topScreen()) != nullptr;
    });
    robot.require(coinBalance() == coins + kMiniGameReward, "the win was not paid once");
    robot.require(robot.sounds->loops.empty(), "a looped sound has outlived its game");
    robot.require(robot.sounds->isPlayingMusic(MUSIC_TITLE), "the title's music is not back");
}

const bool registered =
    Scenario::add({"minigame", "minigame N  wins a mini-game: 0 mouse, 1 cat, 2 fishing", winMiniGame, [] {
                       return std::vector{0, 1, 2};
                   }});

} // namespace
} // namespace game
