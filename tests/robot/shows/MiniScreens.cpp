// What the mini-games show around the play: the loading dots, the list, the pause panel, the buttons at the end
// and the clock of the games against time.
#include "Classes/minigames/MiniGame.h"
#include "Classes/minigames/MiniTimedLayer.h"
#include "tests/robot/shows/MiniGames.h"

namespace game {
namespace {

/// What a flight of time to the clock brings, by the label it carries: "+10s", or "-5s" for a catch that costs time
/// or a mouse that got away.
constexpr struct {
    const char* label;
    int seconds;
} kTimeLabels[] = {{"fish_add_5s.png", 5},    {"fish_add_10s.png", 10}, {"fish_sub_5s.png", -5},
                   {"fish_sub_10s.png", -10}, {"ani_suzi_2s.png", -2},  {"ani_suzi_5s.png", -5},
                   {"ani_suzi_10s.png", -10}};
constexpr std::string_view kTimeFlight = "Minigames/Common/mini_ui_info_time.png";

} // namespace

std::variant<std::vector<TimeFlight>, std::string> timeFlights(const minigames::MiniTimedLayer& game) {
    std::vector<TimeFlight> flights;
    for (const auto& child : game.children()) {
        const auto* flight = dynamic_cast<const Sprite*>(child.get());
        if (!flight || flight->picture().name() != kTimeFlight) continue;
        ChangeRecord::noteRead(*flight);
        const Sprite* label = nullptr;
        for (const auto& part : flight->children()) label = label ? label : dynamic_cast<const Sprite*>(part.get());
        const std::string shown = label ? label->picture().name() : "no label";
        const auto known = std::ranges::find(kTimeLabels, shown, [](const auto& time) { return time.label; });
        if (known == std::end(kTimeLabels)) return shown;
        flights.push_back({flight, known->seconds});
    }
    return flights;
}

namespace {

using namespace minigames;

constexpr float kSlack = 1;

bool isInWindow(const Node& part) { return isWithin(part.worldBox(), windowBox()); }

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
             if (!isInWindow(*part)) return format("shows %s out of the window", name);
         }
         return {};
     }},
    {"the pause button", "while no panel stands, and gone behind the pause panel's way on",
     [](Robot& robot, MiniBaseLayer&) -> Difference {
         const Node& pause = partOf(robot, robot.scene(), "Button_Pause");
         // A panel's buttons pop in after it came.
         if (robot.scene().seek("Button_Restart")) return isSeen(pause) ? "shows behind the way on" : Difference{};
         if (robot.scene().seek("Button_Quit")) return {};
         return isSeen(pause) ? Difference{} : "does not show";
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

/// What the clock may show after `before`, with the time of `landed` brought to it in some order, and with a tick
/// among them or not.
std::set<int> clockAfter(int before, std::vector<int> landed, bool tick) {
    std::set<int> shown;
    std::ranges::sort(landed);
    do {
        for (std::size_t at = 0; at <= landed.size(); ++at) {
            int time = before;
            for (std::size_t i = 0; i <= landed.size(); ++i) {
                if (tick && i == at) time = std::max(time - 1, 0);
                if (i < landed.size()) time = std::clamp(time + landed[i], 0, MiniTimedLayer::kGameSeconds);
            }
            shown.insert(time);
            if (!tick) break;
        }
    } while (std::ranges::next_permutation(landed).found);
    return shown;
}

/// The clock as the robot last read it, what flew to it then, and the play since its last tick.
struct Clock {
    int shown = -1;
    /// The time that the game's scene had run at the glance: it stands in the background and under the host.
    double ran = -1;
    bool wasPaused = false;
    /// The pause panel then, by its button to start again: a new pause brings a new panel.
    const Node* panel = nullptr;
    std::vector<TimeFlight> flights;
    /// The panel and the flights of the last glance, for as long as each lasts.
    NodeSet seen;
    /// Whether a tick has been seen, from which the play is counted: at least and at most, since the game may have
    /// been paused or gone on for part of the time between two glances.
    bool ticked = false;
    double leastPlay = 0, mostPlay = 0;
    /// A fault seen once stays: the clock reads right again at its next tick, or at its next change.
    std::string fault;
};

std::optional<int> secondsOn(const Label& clock) {
    int minutes = 0, seconds = 0;
    char end = 0;
    if (std::sscanf(clock.string().c_str(), "%d:%2d%c", &minutes, &seconds, &end) != 2 || seconds > 59) return {};
    if (clock.string().size() != 4) return {};
    return minutes * 60 + seconds;
}

/// The clock ticks once a second of play; the glances that see two ticks may each come up to a tenth after it.
constexpr double kShortestTick = 0.85;
constexpr double kLongestTick = 1.5;

std::string secondsText(const std::vector<int>& landed) {
    std::string text;
    for (const int seconds : landed) text += format("%s%+d s", text.empty() ? "" : ", ", seconds);
    return text;
}

const Shows<MiniTimedLayer> clockShows({
    {"the clock",
     "2:00 at first, a second less each second of play, held while paused, changed by each time that flies to it, and "
     "0:00 at the end",
     [](Robot& robot, MiniTimedLayer& game) -> Difference {
         auto& clock = memoryOf<Clock>(game);
         if (!clock.fault.empty()) return clock.fault;
         const std::optional<int> shown = secondsOn(partOf<Label>(robot, game, "Label_Time"));
         if (!shown) return "shows no time";
         if (game.isOver()) return unlessEqual(*shown, 0);
         if (*shown > MiniTimedLayer::kGameSeconds) return format("shows %d s, more than the game has", *shown);
         auto flying = timeFlights(game);
         if (const auto* label = std::get_if<std::string>(&flying))
             return format("has time flying to it with %s", label->c_str());
         const std::vector<TimeFlight> flights = std::get<std::vector<TimeFlight>>(std::move(flying));
         const Node* panel = robot.scene().seek("Button_Restart");
         const double ran = robot.sceneRunSeconds(), played = clock.ran < 0 ? 0 : ran - clock.ran;

         // What flew to the clock since the last glance: the flights gone since.
         std::vector<int> landed;
         for (const TimeFlight& flight : clock.flights) {
             const bool flies = clock.seen.contains(*flight.node) &&
                                std::ranges::find(flights, flight.node, &TimeFlight::node) != flights.end();
             if (!flies) landed.push_back(flight.seconds);
         }
         const bool pausedThrough =
             clock.wasPaused && game.isPaused() && panel && panel == clock.panel && clock.seen.contains(*panel);
         const bool playedThrough = !clock.wasPaused && !game.isPaused();
         const int before = clock.shown;
         clock.shown = *shown;
         clock.ran = ran;
         clock.wasPaused = game.isPaused();
         clock.panel = panel;
         clock.flights = flights;
         clock.seen.clear();
         if (panel) clock.seen.insert(*panel);
         for (const TimeFlight& flight : flights) clock.seen.insert(*flight.node);

         if (before < 0) {
             if (*shown == MiniTimedLayer::kGameSeconds) return {};
             return clock.fault = format("starts at %d s", *shown);
         }
         // Had the robot not glanced for a while, it follows the clock afresh from its next tick.
         if (played > kLongestGlance) {
             clock.ticked = false;
             return {};
         }
         if (!pausedThrough) clock.mostPlay += played;
         if (playedThrough) clock.leastPlay += played;
         const bool byTick = clockAfter(before, landed, true).contains(*shown);
         const bool byFlightsAlone = clockAfter(before, landed, false).contains(*shown);
         if (!byTick && !byFlightsAlone) {
             return clock.fault = landed.empty()
                                      ? format("goes from %d s to %d s, though no time flew to it", before, *shown)
                                      : format("goes from %d s to %d s, though %s flew to it", before, *shown,
                                               secondsText(landed).c_str());
         }
         if (byTick && byFlightsAlone) {
             // A tick that the time brought hides, as at the full two minutes: the play is counted from the next.
             clock.ticked = false;
             return {};
         }
         if (byTick) {
             if (pausedThrough) return clock.fault = "runs while the game is paused";
             const bool early = clock.ticked && clock.mostPlay < kShortestTick;
             const double since = clock.mostPlay;
             clock.ticked = true;
             clock.leastPlay = clock.mostPlay = 0;
             if (early) return clock.fault = format("ticked after %.2f s of play", since);
             return {};
         }
         if (clock.ticked && clock.leastPlay > kLongestTick)
             return clock.fault = format("stands at %d s after %.2f s of play", *shown, clock.leastPlay);
         return {};
     }},
});

} // namespace
} // namespace game
