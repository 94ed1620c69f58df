// What the screens around the days show: the loading bars, the title and the night.
#include "Classes/ui/GameScene.h"
#include "Classes/ui/HomeForm.h"
#include "Classes/ui/LoadingForm.h"
#include "Classes/ui/NightScene.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

/// A part may stand off its place by a unit where its size is rounded.
constexpr float kSlack = 1;

/// The title's animation drawn at that depth: the logo at 2, the start button at 3.
const Skeleton* animationAt(const HomeForm& title, int z) {
    for (const auto& child : title.children()) {
        if (const auto* animation = dynamic_cast<const Skeleton*>(child.get()); animation && child->zOrder() == z)
            return animation;
    }
    return nullptr;
}

const Shows<HomeForm> titleShows({
    {"the sound button", "a loudspeaker while the sound is on, a crossed one while it is off",
     [](Robot& robot, HomeForm& title) -> Difference {
         // The switch as the child set it, by the robot's books.
         const bool on = robot.ledger().sound.isOn();
         const bool onShown = isSeen(partOf(robot, title, "Btn_SoundOn"));
         const bool offShown = isSeen(partOf(robot, title, "Btn_SoundOff"));
         if (onShown == on && offShown == !on) return {};
         if (onShown == offShown) return onShown ? "shows both the sound on and off" : "shows neither";
         return on ? "shows the sound off while it is on" : "shows the sound on while it is off";
     }},
    {"the sound button's place", "wholly in the window, at its top right",
     [](Robot& robot, HomeForm& title) -> Difference {
         const Node& button = partOf(robot, title, robot.ledger().sound.isOn() ? "Btn_SoundOn" : "Btn_SoundOff");
         if (!isStill(button, title)) return {};
         if (Difference out = unlessWithin(button)) return out;
         const Vec2 centre = button.worldBox().center();
         if (centre.x < windowBox().size.width / 2 || centre.y < windowBox().size.height / 2)
             return "is not at the top right";
         return {};
     }},
    {"the parents' button", "wholly in the window",
     [](Robot& robot, HomeForm& title) -> Difference {
         // It breathes, and so is never still.
         const Node& button = partOf(robot, title, "Btn_Parent");
         if (!isSeen(button)) return "does not show";
         return unlessWithin(button);
     }},
    {"the mini-games' door", "wholly in the window",
     [](Robot& robot, HomeForm& title) -> Difference {
         const Node& door = partOf(robot, title, "Img_MiniGame");
         if (!isSeen(door)) return "does not show";
         return unlessWithin(door);
     }},
    {"the more-games button", "nothing: a host without ads puts none there",
     [](Robot& robot, HomeForm& title) -> Difference {
         return unlessEqual(isSeen(partOf(robot, title, "Btn_MoreGame")), false);
     }},
    {"the start button", "its animation where a tap starts the day, below the logo",
     [](Robot& robot, HomeForm& title) -> Difference {
         const Skeleton* start = animationAt(title, 3);
         const Skeleton* logo = animationAt(title, 2);
         if (!start || !isSeen(*start)) return "does not show";
         if (!logo || !isSeen(*logo)) return "shows no logo over it";
         const Rect panel = partOf(robot, title, "Panel_StartBtn").worldBox();
         if (!panel.contains(start->worldPosition())) return "stands away from where a tap starts the day";
         if (start->worldPosition().y >= logo->worldPosition().y) return "stands above the logo";
         return {};
     }},
    {"the cover", "the whole window, at any shape",
     [](Robot&, HomeForm& title) -> Difference {
         const Sprite* cover = firstOfKind<Sprite>(title);
         if (!cover) return "does not show";
         return unlessCovering(*cover);
     }},
});

/// The night's sky turns twice: the day closing, then the next opening.
constexpr const char* kDayCloses = "heizhuanbai";
constexpr const char* kDayOpens = "baizhuanhei";

struct Sky {
    std::vector<std::string> turns;
};

const Shows<NightSceneForm> nightShows({
    {"the turn of the sky", "the day closing, then the next day opening, once each",
     [](Robot&, NightSceneForm& night) -> Difference {
         const Skeleton* sky = firstOfKind<Skeleton>(night);
         if (!sky) return "does not show";
         std::vector<std::string>& turns = memoryOf<Sky>(night).turns;
         const std::string now = sky->currentAnimation();
         if (turns.empty() || turns.back() != now) turns.push_back(now);
         const std::vector<std::string> closing{kDayCloses}, whole{kDayCloses, kDayOpens};
         if (turns == closing || turns == whole) return {};
         std::string seen;
         for (const std::string& turn : turns) seen += (seen.empty() ? "" : ", ") + turn;
         return "turns " + seen;
     }},
    {"the sky", "the whole window, at any shape",
     [](Robot& robot, NightSceneForm& night) -> Difference {
         return unlessCovering(partOf(robot, night, "Panel_Sky"));
     }},
});

/// When the robot began to follow a loading screen's bar, what the bar showed then and at the last glance, and
/// whether it had stood still before.
struct FirstSight {
    double seconds = -1;
    int percent = 0;
    bool stoodStill = false;
    /// The game's time and the time its scene had run at the last glance.
    double glance = -1;
    double ran = -1;
    /// What the bar showed at the last glance while the game ran, which it must go on from once it runs again.
    int lastShown = -1;
    /// What the bar showed when it was followed again after standing still, and at the last glance before; and how
    /// long the scene had run at each.
    int resumedAt = -1;
    int stoodAt = -1;
    double lastShownRan = -1, resumedRan = -1, stoodRan = -1;
    /// A step of the bar between two glances that no fill makes, once seen.
    Difference stumble;
};

/// The bar follows the marker a frame late, and shows whole percents.
constexpr double kBarSlackPercent = 3;

/// Under the host's screens, while the game is put aside and while another scene covers the game's, the game stands
/// still, and the robot may not glance at it: the bar is followed afresh after, from where it stood. The toddler may
/// put the game aside and back between two glances, so that it ran for only part of the time between them.
bool standsStill(const Robot& robot, FirstSight& first) {
    const double last = std::exchange(first.glance, robot.gameSeconds());
    const double lastRan = std::exchange(first.ran, robot.sceneRunSeconds());
    const bool glancedBefore = last < 0 || robot.gameSeconds() - last <= kLongestGlance;
    const bool ranSince = last < 0 || (first.glance - last) - (first.ran - lastRan) < kStep / 2;
    if (!Director::instance().overlay() && Director::instance().isAnimating() && glancedBefore && ranSince)
        return false;
    first.seconds = -1;
    first.stoodStill = true;
    return true;
}

/// Starts following the bar at the first glance, or at the first after it stood still.
void follow(const Robot& robot, FirstSight& first, int shown) {
    if (first.seconds >= 0) return;
    first.seconds = robot.gameSeconds();
    first.percent = shown;
    first.resumedAt = first.stoodStill ? shown : -1;
    first.stoodAt = first.lastShown;
    first.resumedRan = robot.sceneRunSeconds();
    first.stoodRan = first.lastShownRan;
}

/// Follows the bar, which from one glance to the next fills by `perSecond` for as long as its scene ran, give or take
/// `slack`, and never goes back. A stumble seen at one glance alone stays a fault, however soon the bar is back on
/// its way.
Difference stumbled(const Robot& robot, FirstSight& first, int shown, double perSecond, double slack) {
    const bool followed = first.seconds >= 0;
    follow(robot, first, shown);
    const double ran = robot.sceneRunSeconds() - std::exchange(first.lastShownRan, robot.sceneRunSeconds());
    const int before = std::exchange(first.lastShown, shown);
    if (!followed || before < 0 || (shown >= before && shown <= before + perSecond * ran + slack)) return {};
    return first.stumble = format("goes from %d %% to %d %% in %.2f s", before, shown, ran);
}

Slider& barOf(Robot& robot, const LoadingBarForm& screen) { return partOf<Slider>(robot, screen, "Slider_Loading"); }

/// The marker rides at the end of the filled bar.
Difference unlessMarkerAtBar(Robot& robot, const LoadingBarForm& screen) {
    const Slider& bar = barOf(robot, screen);
    const Node& marker = partOf(robot, bar, "Img_Current_Percent");
    const float wanted = bar.contentSize().width * static_cast<float>(bar.percent()) / 100;
    // A percent is rounded to a whole one, which is up to 1 % of the bar's width.
    if (std::abs(marker.position().x - wanted) <= bar.contentSize().width / 100 + kSlack) return {};
    return format("rides at %.0f of the bar, where it shows %d %%", marker.position().x, bar.percent());
}

/// The logo, with the bar on it, full size in the middle of the window: the host has no ad to make room for.
Difference unlessLogoCentred(Robot& robot, const LoadingBarForm& screen) {
    const Node& logo = partOf(robot, screen, "Img_Logo_Shadow");
    if (!isSeen(logo)) return "does not show";
    if (logo.scale().x != 1) return format("is scaled by %.2f", logo.scale().x);
    const Vec2 off = logo.worldBox().center() - windowBox().center();
    if (std::abs(off.x) > 2 * kSlack || std::abs(off.y) > 2 * kSlack)
        return format("stands %.0f,%.0f from the middle", off.x, off.y);
    return unlessWithin(logo);
}

/// The bar at start-up fills a tenth every tenth of a second.
constexpr double kStartupTick = 0.1;
/// The bar between two windows fills in this many seconds.
constexpr double kSecondsBetweenWindows = 4;

const Shows<LoadingForm> startupShows({
    {"the bar", "a tenth more for each tenth of a second since it came, up to full",
     [](Robot& robot, LoadingForm& screen) -> Difference {
         auto& first = memoryOf<FirstSight>(screen);
         const int shown = barOf(robot, screen).percent();
         if (first.stumble) return first.stumble;
         if (standsStill(robot, first)) return {};
         // A tick may fall just after one glance and just before the next.
         if (Difference stumble = stumbled(robot, first, shown, 10 / kStartupTick, 10)) return stumble;
         const int ticks = static_cast<int>(std::lround((robot.gameSeconds() - first.seconds) / kStartupTick));
         const int wanted = std::min(first.percent + 10 * ticks, 100);
         if (shown % 10 != 0) return format("shows %d %%, between two tenths", shown);
         // A glance may fall on either side of a tick.
         if (std::abs(shown - wanted) <= 10) return {};
         return format("shows %d %%, not %d %%", shown, wanted);
     }},
    {"the marker", "at the end of the filled bar",
     [](Robot& robot, LoadingForm& screen) { return unlessMarkerAtBar(robot, screen); }},
    {"the logo", "full size in the middle of the window, with the bar on it",
     [](Robot& robot, LoadingForm& screen) { return unlessLogoCentred(robot, screen); }},
});

const Shows<GameSceneLoadingForm> betweenShows({
    {"the bar",
     "filling evenly from empty to full in four seconds of play, on from where it stood when the game stood still",
     [](Robot& robot, GameSceneLoadingForm& screen) -> Difference {
         auto& first = memoryOf<FirstSight>(screen);
         const int shown = barOf(robot, screen).percent();
         if (first.stumble) return first.stumble;
         if (standsStill(robot, first)) return {};
         if (Difference stumble = stumbled(robot, first, shown, 100 / kSecondsBetweenWindows, kBarSlackPercent))
             return stumble;
         // The robot sees it first within a glance of its coming, a tenth of a second or 2.5 %.
         if (!first.stoodStill && first.percent > 5) return format("starts at %d %%", first.percent);
         // Back, it goes on from where it stood, by as much as the scene ran in between: before it stood, and after
         // it came back.
         const double ranAway = first.resumedRan - first.stoodRan;
         if (first.resumedAt >= 0 && first.stoodAt >= 0 &&
             (first.resumedAt < first.stoodAt ||
              first.resumedAt > first.stoodAt + 100 * ranAway / kSecondsBetweenWindows + kBarSlackPercent))
             return format("shows %d %% on coming back, where it stood at %d %%", first.resumedAt, first.stoodAt);
         const double wanted = (first.stoodStill ? first.percent : 0) +
                               100 * (robot.gameSeconds() - first.seconds) / kSecondsBetweenWindows;
         // A glance may come a tenth of a second, 2.5 %, after the step that it sees.
         constexpr double kGlancePercent = 2.5;
         if (shown >= std::min(wanted, 100.0) - kBarSlackPercent && shown <= wanted + kGlancePercent + kBarSlackPercent)
             return {};
         return format("shows %d %%, not %.0f %%", shown, wanted);
     }},
    {"the marker", "at the end of the filled bar",
     [](Robot& robot, GameSceneLoadingForm& screen) { return unlessMarkerAtBar(robot, screen); }},
    {"the logo", "full size in the middle of the window, with the bar on it",
     [](Robot& robot, GameSceneLoadingForm& screen) { return unlessLogoCentred(robot, screen); }},
});

} // namespace
} // namespace game
