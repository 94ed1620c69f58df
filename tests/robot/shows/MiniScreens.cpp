// What the mini-games show around the play: the loading dots, the list, the pause panel, the buttons at the end
// and the clock of the games against time.
#include "Classes/minigames/MiniGame.h"
#include "Classes/minigames/MiniTimedLayer.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

using namespace minigames;

constexpr float kSlack = 1;

bool isInWindow(const Node& part) {
    const Rect box = part.worldBox();
    const Size window = Director::instance().winSize();
    return box.left() >= -kSlack && box.bottom() >= -kSlack && box.right() <= window.width + kSlack &&
           box.top() <= window.height + kSlack;
}

const Shows<MiniLoadingLayer> loadingShows({
    {"the dots", "a row that fills from the left, one dot at a time",
     [](Robot& robot, MiniLoadingLayer& screen) -> Difference {
         bool gap = false;
         for (int dot = 1; dot <= 3; ++dot) {
             const bool shown = isSeen(partOf(robot, screen, format("Image_Loading_Dot%d", dot)));
             if (shown && gap) return format("shows dot %d after a gap", dot);
             gap = gap || !shown;
         }
         return {};
     },
     // A dot comes every fifth of a second, and each row shown stands no longer than that.
     0},
});

const Shows<MiniGame> listShows({
    {"the games", "the three games, each by its own picture, from left to right and in the window",
     [](Robot& robot, MiniGame& list) -> Difference {
         float left = -1;
         for (int index = 0; index < std::ssize(miniGameDatas); ++index) {
             const auto& item = partOf<ImageView>(robot, list, format("Item_%d", index + 1));
             if (!isStill(item, list)) return {};
             if (!isSeen(item)) return format("leaves out game %d", index + 1);
             if (item.picture().name() != miniGameDatas[index].listIcon)
                 return format("shows %s for game %d", item.picture().name().c_str(), index + 1);
             if (!isInWindow(item)) return format("shows game %d out of the window", index + 1);
             if (item.worldPosition().x <= left) return format("shows game %d left of the one before", index + 1);
             left = item.worldPosition().x;
         }
         return {};
     }},
});

/// The panel of that button, when it is on the scene.
Node* panelWith(Robot& robot, const char* button) {
    Node* found = robot.scene().seek(button);
    return found && isSeen(*found) ? found : nullptr;
}

const Shows<MiniBaseLayer> panelShows({
    {"the pause panel", "only while the game is paused, with a way to go on, to start again and to leave",
     [](Robot& robot, MiniBaseLayer& game) -> Difference {
         const Node* restart = panelWith(robot, "Button_Restart");
         if (!restart) return {};
         if (!game.isPaused()) return "shows though the game goes on";
         for (const char* name : {"Button_Close", "Button_Quit", "Img_Title", "Button_Restart"}) {
             const Node* part = robot.scene().seek(name);
             if (part && !isStill(*part, robot.scene())) return {}; // It pops in.
             if (!part || !isSeen(*part)) return format("shows no %s", name);
             // The way on stands where the pause button was, which the window may cut.
             if (std::string_view(name) != "Button_Close" && !isInWindow(*part))
                 return format("shows %s out of the window", name);
         }
         return {};
     }},
    {"the way on at the end", "after a loss a retry beside the way out; after a win the way out alone, in the middle",
     [](Robot& robot, MiniBaseLayer& game) -> Difference {
         Node* retry = robot.scene().seek("Button_Retry");
         Node* quit = retry && retry->parent() ? retry->parent()->seek("Button_Quit") : nullptr;
         // Both pop in a second after the panel comes.
         if (!quit || !isSeen(*retry->parent()) || !isStill(*quit, robot.scene()) || !isStill(*retry, robot.scene()))
             return {};
         // Read off the bar, as the child reads it.
         const std::string& bar = partOf<Label>(robot, game, "Label_Coin").string();
         const std::string& target = partOf<Label>(robot, game, "Label_Target").string();
         if (bar.empty() || target.empty()) return "has no score to go by";
         const bool won = std::stoi(bar) >= std::stoi(target);
         if (isSeen(*retry) == won) return won ? "offers a retry after a win" : "offers no retry after a loss";
         if (!isSeen(*quit) || !isInWindow(*quit)) return "shows no way out";
         const float middle = retry->parent()->contentSize().width / 2;
         if (won && std::abs(quit->position().x - middle) > kSlack) return "leaves the way out off the middle";
         return {};
     }},
});

/// The clock as the robot last read it, and the play since its last tick.
struct Clock {
    int shown = -1;
    double glance = -1;
    double sinceTick = 0;
    bool ticked = false;
    double standing = 0;
    /// Whether the game was paused at the glance before: a tick may come just before a pause.
    bool wasPaused = false;
    /// A fault seen once stays: the clock reads right again at its next tick.
    std::string fault;
};

std::optional<int> secondsOn(const Label& clock) {
    int minutes = 0, seconds = 0;
    char end = 0;
    if (std::sscanf(clock.string().c_str(), "%d:%2d%c", &minutes, &seconds, &end) != 2 || seconds > 59) return {};
    if (clock.string().size() != 4) return {};
    return minutes * 60 + seconds;
}

/// The clock ticks once a second; a glance may come a little before or after.
constexpr double kShortestTick = 0.85;
constexpr double kLongestTick = 1.5;
/// A glance comes every tenth of a second while the game runs.
constexpr double kLongestGlance = 0.15;

const Shows<MiniTimedLayer> clockShows({
    {"the clock", "2:00 at first, a second less each second of play, held while paused, and 0:00 at the end",
     [](Robot& robot, MiniTimedLayer& game) -> Difference {
         Clock& clock = memoryOf<Clock>(game);
         if (!clock.fault.empty()) return clock.fault;
         const std::optional<int> shown = secondsOn(partOf<Label>(robot, game, "Label_Time"));
         if (!shown) return "shows no time";
         const double now = robot.gameSeconds(), played = clock.glance < 0 ? 0 : now - clock.glance;
         clock.glance = now;
         if (game.isOver()) return unlessEqual(*shown, 0);
         if (*shown > MiniTimedLayer::kGameSeconds) return format("shows %d s, more than the game has", *shown);
         const int before = std::exchange(clock.shown, *shown);
         if (before < 0) return unlessEqual(*shown, MiniTimedLayer::kGameSeconds);
         // The robot may not glance while the game is put aside: the clock is followed afresh from its next tick.
         if (played > kLongestGlance) clock.ticked = false, clock.standing = 0;
         const bool runs = !game.isPaused() && Director::instance().isAnimating();
         const bool pausedThrough = std::exchange(clock.wasPaused, game.isPaused()) && game.isPaused();
         if (runs) clock.sinceTick += played;
         const int change = *shown - before;
         if (change == 0) {
             clock.standing = runs && clock.ticked ? clock.standing + played : 0;
             // A clock caught at the full time adds nothing that shows, and may be caught again within a tick.
             if (clock.standing > kLongestTick && *shown < MiniTimedLayer::kGameSeconds)
                 return format("stands at %d s", *shown);
             return {};
         }
         clock.standing = 0;
         // Anything but a step of one is time caught, or lost to a mouse that got away.
         if (change != -1) return {};
         if (pausedThrough) return clock.fault = "runs while the game is paused";
         if (game.isPaused()) return {};
         const bool early = clock.ticked && clock.sinceTick < kShortestTick;
         const double since = std::exchange(clock.sinceTick, 0);
         clock.ticked = true;
         if (early) return clock.fault = format("ticked after %.2f s of play", since);
         return {};
     }},
});

} // namespace
} // namespace game
