// What every station says and plays: its prompt, the voices it may speak, and the end of its task.
#include "Classes/Entity/Player.h"
#include "Classes/stations/BarrowForm.h"
#include "Classes/stations/CheckoutForm.h"
#include "Classes/stations/ShelfStationForm.h"
#include "Classes/stations/SugarForm.h"
#include "Classes/stations/VegatableForm.h"
#include "Classes/stations/WeightForm.h"
#include "tests/robot/Hears.h"
#include "tests/robot/Ledger.h"

namespace game {
namespace {

/// The spoken task of each work's window, as it opens; the fruit's second comes with the fresh pieces.
struct Prompt {
    WINDOW_ID window;
    const char* prompt;
};
constexpr Prompt kPrompts[] = {
    {WINDOW_ID_VEGATABLE_SUPPLY, "prompt_rotten"}, {WINDOW_ID_GOODS_SUPPLY, "prompt_goods"},
    {WINDOW_ID_SUGAR_SUPPLY, "prompt_candy"},      {WINDOW_ID_TOY_SUPPLY, "prompt_toys"},
    {WINDOW_ID_DRINK_SUPPLY, "prompt_drinks"},     {WINDOW_ID_FIRE_CONTROL, "prompt_fire_safety"},
    {WINDOW_ID_PROMOTION, "prompt_promotion"},     {WINDOW_ID_WAREHOUSE, "prompt_warehouse"},
};
constexpr const char* kRestockingPrompt = "prompt_fresh";

/// The windows where a customer is served: a department's second window, the cake, the scale and the till.
constexpr WINDOW_ID kCustomersWindows[] = {WINDOW_ID_VEGATABLE_SELL, WINDOW_ID_GOODS_SELL, WINDOW_ID_SUGAR_SELL,
                                           WINDOW_ID_TOY_SELL,       WINDOW_ID_DRINK_SELL, WINDOW_ID_CAKE,
                                           WINDOW_ID_WEIGHT,         WINDOW_ID_CHECKOUT};

const char* promptOf(WINDOW_ID window) {
    const auto* row = std::ranges::find(kPrompts, window, &Prompt::window);
    return row == std::end(kPrompts) ? nullptr : row->prompt;
}

bool servesCustomer(WINDOW_ID window) {
    return std::ranges::find(kCustomersWindows, window) != std::end(kCustomersWindows);
}

/// The task is set up and spoken within this time of the window's coming: at the warehouse the truck backs in and
/// the forklift drives in first, which takes 5 s.
constexpr double kSecondsToPrompt = 6;
/// The fresh pieces are spoken of a second after the belt has taken the rotten ones away.
constexpr double kSecondsToRestock = 2.5;
/// The chime and the thanks sound in the step that ends the task.
constexpr double kSecondsToPraise = 0.5;

/// The customer served in this window, where one is.
const RoleArmature* servedCustomer(const Robot& robot) {
    return servesCustomer(robot.window()) ? Player::getInstance()->customer : nullptr;
}

/// The sound that answers the child's taking a piece in the hand, if one does: the fire drill's tools click like
/// buttons. A piece that has a place to go to answers; at a shelf the others only snap back when let go, but a
/// customer who did not ask for the piece says so.
std::string pickUpSoundOf(const Robot& robot, const StationForm& station, const ItemWidget& piece) {
    if (!piece.target) {
        const RoleArmature* customer = servedCustomer(robot);
        return customer && dynamic_cast<const ShelfStationForm*>(&station) ? lineOf(*customer, "wrong") : "";
    }
    return robot.window() == WINDOW_ID_FIRE_CONTROL ? "button_click" : "item_picked_up";
}

/// Whether the child takes nothing in the hand at the window but its pieces: the scale's ticket, the till's money, the
/// drinks' tools and coins and the toys' needle, rag and chips are taken too, with the same sound.
bool takesOnlyPieces(WINDOW_ID window) {
    constexpr WINDOW_ID kOtherThingsTaken[] = {WINDOW_ID_WEIGHT,     WINDOW_ID_CHECKOUT,   WINDOW_ID_DRINK_SUPPLY,
                                               WINDOW_ID_DRINK_SELL, WINDOW_ID_TOY_SUPPLY, WINDOW_ID_TOY_SELL};
    return std::ranges::find(kOtherThingsTaken, window) == std::end(kOtherThingsTaken);
}

/// The first key of `family` that has not been latched: how many of its kind have been counted.
int countOf(const Earful& heard, const std::string& family) {
    int count = 0;
    while (heard.latch(format("%s %d", family.c_str(), count), false)) ++count;
    return count;
}

/// A taking of a piece is counted under the sound that must answer it, when the sound was on as it was taken.
void countTaking(const Earful& heard, const std::string& sound) {
    if (!heard.wasSilent(heard.now - Earful::kGlanceSlack, heard.now))
        heard.latch(format("%s heard taking %d", sound.c_str(), countOf(heard, sound + " heard taking")), true);
}

/// A piece that lands flies to its place for at most half a second after it is marked done, and is praised as it gets
/// there.
constexpr double kSecondsToLand = 0.5;

/// Whether nothing but the pieces is praised as it lands: at the till the ticket is, at the toys the stitches and the
/// clean toy, at the drinks the tools' work.
bool landsOnlyPieces(const StationForm& station) {
    return dynamic_cast<const ShelfStationForm*>(&station) || dynamic_cast<const BarrowForm*>(&station) ||
           dynamic_cast<const WeightForm*>(&station);
}

const Hears<StationForm> stationHears({
    {"the prompt", "in a work's window its own spoken task, once, within 6 s of its coming; in a customer's none",
     [](Robot& robot, StationForm&, const Earful& heard) -> Difference {
         const char* prompt = promptOf(robot.window());
         if (!prompt) return {};
         const int times = heard.times(prompt);
         if (times > 1) return format("plays %s %d times", prompt, times);
         if (times == 0 && heard.seconds() > kSecondsToPrompt &&
             !heard.wasSilent(heard.came, heard.came + kSecondsToPrompt))
             return format("has not played %s in %.0f s", prompt, kSecondsToPrompt);
         return {};
     }},
    {"the voices", "only its own: its prompts and the cheer in a work's window, the customer's lines in a customer's",
     [](Robot& robot, StationForm&, const Earful& heard) -> Difference {
         std::set<std::string> own;
         if (const RoleArmature* customer = servedCustomer(robot)) {
             own = {lineOf(*customer, "wrong"), lineOf(*customer, "thanks")};
         } else if (const char* prompt = promptOf(robot.window())) {
             own = {prompt, "cheer"};
             if (robot.window() == WINDOW_ID_VEGATABLE_SUPPLY) own.insert(kRestockingPrompt);
         } else {
             own = {"cheer"};
         }
         const auto others =
             heard.heard([&](std::string_view sound) { return isVoice(sound) && !own.contains(std::string(sound)); });
         if (others.empty()) return {};
         return format("plays %s", others.front().c_str());
     }},
    {"the end of the task", "as it is done, the task's chime and the customer's thanks or the cheer; neither before",
     [](Robot& robot, StationForm& station, const Earful& heard) -> Difference {
         const RoleArmature* customer = servedCustomer(robot);
         if (servesCustomer(robot.window()) && !customer) return {};
         const std::string praise = customer ? lineOf(*customer, "thanks") : "cheer";
         const std::optional<double> done = heard.latch("done", station.isFinished());
         // Seen done as it came back to the scene, it may have played its end out of the robot's hearing.
         if (heard.latch("done as it came back", done && *done == heard.now && heard.hasComeBack)) return {};
         const double from = done ? *done - Earful::kGlanceSlack : heard.now + 1;
         if (heard.times(praise) > heard.times(praise, from))
             return format("plays %s before it is done", praise.c_str());
         if (!done || heard.now - *done < kSecondsToPraise || heard.wasSilent(from, *done + kSecondsToPraise))
             return {};
         if (heard.times("task_done", from) == 0) return "does not play task_done";
         if (const int times = heard.times(praise, from); times != 1)
             return format("plays %s %d times", praise.c_str(), times);
         return {};
     }},
    {"the pick-up",
     "as the child takes a piece in the hand, for each taking: item_picked_up, a click for a tool of the fire "
     "drill, the customer's wrong line for a piece not asked for; item_picked_up never with no piece to take, nor "
     "more often than the child's finger came down on the pieces",
     [](Robot& robot, StationForm& station, const Earful& heard) -> Difference {
         // Glances are counted, not timed: a taking is one that the last glance did not see, at a screen that the
         // last glance saw. A piece already in the hand as the screen came was taken out of the robot's hearing.
         const long glance = heard.lastGlance;
         const bool wasSeen = heard.sawBefore;
         bool takable = false;
         std::set<std::string> sounds{"item_picked_up"};
         int index = 0;
         for (const ItemWidget* piece : station.getItems()) {
             const std::string name = format("piece %d", index++);
             if (!piece->isDraggable || !piece->image) continue;
             const std::string sound = pickUpSoundOf(robot, station, *piece);
             if (!sound.empty()) sounds.insert(sound);
             // What lies on a piece, as the decorations on the cake, is taken by itself.
             const bool held =
                 isHeld(*piece->image) && Director::instance().input().gestureOwner() == piece->image.get();
             // A piece that was put out, or taken away, since the last glance may have been taken in between.
             const bool enabled = piece->isEnabled();
             if (enabled) heard.latch(format("%s enabled %ld", name.c_str(), glance), true);
             const bool wasEnabled = heard.latch(format("%s enabled %ld", name.c_str(), glance - 1), false).has_value();
             takable = takable || (sound == "item_picked_up" &&
                                   (held || enabled != wasEnabled || (enabled && isSeen(*piece->image))));
             if (!held) continue;
             heard.latch(format("%s held %ld", name.c_str(), glance), true);
             const bool wasHeld = heard.latch(format("%s held %ld", name.c_str(), glance - 1), false).has_value();
             if (wasSeen && !wasHeld && !sound.empty()) countTaking(heard, sound);
         }
         // What was played before the robot first saw the screen was played out of its sight.
         const bool couldTake = !wasSeen || heard.latch(format("takable %ld", glance), takable) ||
                                heard.latch(format("takable %ld", glance - 1), false);
         const std::vector<std::string> justHeard = heard.justHeard();
         for (const std::string& sound : sounds) {
             const auto now = std::ranges::count(justHeard, sound);
             if (sound == "item_picked_up" && now > 0 && !couldTake && takesOnlyPieces(robot.window()))
                 return format("plays %s with no piece to take", sound.c_str());
             const int taken = countOf(heard, sound + " heard taking");
             if (heard.times(sound) < taken)
                 return format("plays %s %d times for %d takings", sound.c_str(), heard.times(sound), taken);
         }
         // A piece answers the finger that comes down on it, once: where nothing else is taken, the sound is never
         // heard more often than the books saw the child's finger come down on the pieces, be it between glances.
         if (takesOnlyPieces(robot.window()) && robot.window() != WINDOW_ID_FIRE_CONTROL) {
             const int touches = robot.ledger().piecesTaken(station);
             if (const int times = heard.times("item_picked_up"); times > touches)
                 return format("plays item_picked_up %d times for %d touches of its pieces", times, touches);
         }
         return {};
     }},
    {"the landing",
     "as a piece lands in its place, item_landed; none for a candy in its bin; where only pieces land, never more "
     "often than pieces landed",
     [](Robot&, StationForm& station, const Earful& heard) -> Difference {
         // A candy drops into its bin without a sound.
         if (dynamic_cast<const SugarForm*>(&station)) return {};
         const long glance = heard.lastGlance;
         const bool wasSeen = heard.sawBefore;
         int index = 0;
         for (const ItemWidget* piece : station.getItems()) {
             const std::string name = format("piece %d", index++);
             if (!piece->hasDone) continue;
             heard.latch(format("%s placed %ld", name.c_str(), glance), true);
             const bool wasPlaced = heard.latch(format("%s placed %ld", name.c_str(), glance - 1), false).has_value();
             if (wasPlaced) continue;
             // A piece found placed as the screen came may have landed out of hearing, and may yet be praised.
             const int landing = countOf(heard, "landing");
             heard.latch(format("landing %d", landing), true);
             if (wasSeen) heard.latch(format("landing %d heard", landing), true);
         }
         const int landings = countOf(heard, "landing");
         for (int landing = 0; landing < landings; ++landing) {
             if (!heard.latch(format("landing %d heard", landing), false)) continue;
             const double at = *heard.latch(format("landing %d", landing), false);
             const double from = at - Earful::kGlanceSlack, to = at + kSecondsToLand + Earful::kGlanceSlack;
             if (heard.now < to || heard.wasSilent(from, to)) continue;
             if (heard.times("item_landed", from) == heard.times("item_landed", to + Earful::kGlanceSlack / 2))
                 return format("has not played item_landed as piece %d landed", landing + 1);
         }
         const int before =
             heard.times("item_landed") - static_cast<int>(std::ranges::count(heard.justHeard(), "item_landed"));
         if (landsOnlyPieces(station) && before > landings)
             return format("plays item_landed %d times for %d landings", before, landings);
         return {};
     }},
});

/// How many of the things that `pairs` names the child has moved on, and how many of those were moved on while the
/// sound was on: each thing is named and said to be waiting for the child, or done with, at this glance.
struct Moved {
    int all = 0;
    int heard = 0;
};

Moved movedOn(const Earful& heard, const std::vector<std::pair<std::string, std::pair<bool, bool>>>& things) {
    Moved moved;
    for (const auto& [name, state] : things) {
        const auto [waiting, done] = state;
        const bool hasWaited = heard.latch(name + " waited", waiting).has_value();
        const std::optional<double> at = heard.latch(name + " done", hasWaited && done);
        if (!at) continue;
        ++moved.all;
        moved.heard += !heard.wasSilent(*at, *at);
    }
    return moved;
}

/// The sound heard once for each thing moved on, in the step that moves it: heard no earlier than a glance before the
/// robot sees it moved, and missed only while the sound was off.
Difference oncePerMove(const Earful& heard, const char* sound, const Moved& moved, const char* things) {
    const int before = heard.times(sound) - heard.times(sound, heard.now);
    if (before > moved.all) return format("plays %s %d times for %d %s", sound, before, moved.all, things);
    if (heard.times(sound) < moved.heard)
        return format("plays %s %d times for %d %s", sound, heard.times(sound), moved.heard, things);
    return {};
}

const Hears<CheckoutForm> tillHears({
    {"the scanner's beep", "once for each good that the child has held to the scanner, as it is scanned",
     [](Robot&, CheckoutForm& till, const Earful& heard) -> Difference {
         // A good waits on the belt for the child while it can be picked up; held to the scanner, it can be no more.
         std::vector<std::pair<std::string, std::pair<bool, bool>>> goods;
         int index = 0;
         for (const ItemWidget* good : till.getItems()) {
             const bool can = good->isEnabled();
             goods.push_back({format("good %d", index++), {can, !can}});
         }
         Moved moved = movedOn(heard, goods);
         // A good that the child already held to the scanner as its turn came is scanned in that very step, unseen
         // while it could be picked up. It is in the bag a second later; until then, it is the one good whose turn it
         // is that has not been bagged, and it may have been scanned.
         // The first comes on the belt as the till opens, before the child can hold it.
         bool before = false;
         int unseen = 0;
         index = 0;
         for (const ItemWidget* good : till.getItems()) {
             const std::string name = format("good %d", index++);
             const bool waited = heard.latch(name + " waited", false).has_value();
             if (!waited && (good->hasDone || (before && !good->isEnabled()))) ++unseen;
             before = good->hasDone;
         }
         moved.all += unseen;
         return oncePerMove(heard, "scanner_beep", moved, "goods scanned");
     }},
    {"the coins", "once for each piece of money that the child has put in its box, as it lands",
     [](Robot&, CheckoutForm& till, const Earful& heard) -> Difference {
         // A piece lies on the counter while it can be picked up; it lands in its box as it is hidden.
         std::vector<std::pair<std::string, std::pair<bool, bool>>> pieces;
         for (const char* panel : {"Panel_Paper", "Panel_Coin"}) {
             const Node* counter = partIfAny(till, panel);
             if (!counter) continue;
             int index = 0;
             for (const auto& child : counter->children()) {
                 const auto* piece = dynamic_cast<const Widget*>(child.get());
                 if (!piece) continue;
                 const bool lies = piece->isVisible() && piece->isTouchEnabled();
                 pieces.push_back(
                     {format("%s %d", panel, index++), {lies, !piece->isVisible() && !piece->isTouchEnabled()}});
             }
         }
         return oncePerMove(heard, "coin", movedOn(heard, pieces), "pieces put away");
     }},
});

const Hears<VegatableForm> produceHears({
    {"the prompt for the fresh pieces", "once, a second after the belt has taken the rotten ones away, and not before",
     [](Robot& robot, VegatableForm&, const Earful& heard) -> Difference {
         if (robot.window() != WINDOW_ID_VEGATABLE_SUPPLY) return {};
         const std::optional<double> belt = heard.first("belt_runs");
         const std::optional<double> fresh = heard.first(kRestockingPrompt);
         if (fresh && (!belt || *fresh < *belt)) return "plays prompt_fresh before the belt has run";
         if (const int times = heard.times(kRestockingPrompt); times > 1)
             return format("plays prompt_fresh %d times", times);
         if (belt && !fresh && heard.now - *belt > kSecondsToRestock &&
             !heard.wasSilent(*belt, *belt + kSecondsToRestock))
             return format("has not played prompt_fresh %.1f s after the belt ran", kSecondsToRestock);
         return {};
     }},
});

} // namespace
} // namespace game
