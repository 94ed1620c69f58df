// What the title, the game's menu and the hall say and play: the tunes, the silence, the greetings and the voices.
#include "Classes/hall/CelebrateForm.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/StasticForm.h"
#include "Classes/hall/VideoGetGiftForm.h"
#include "Classes/ui/HomeForm.h"
#include "Classes/ui/NavMenuForm.h"
#include "Classes/ui/NightScene.h"
#include "tests/robot/Hears.h"
#include "tests/robot/Ledger.h"

namespace game {
namespace {

/// The tune that stands now, by its file's name; empty for none.
std::string tune(const Robot& robot) {
    return robot.sounds->music.empty() ? "" : std::filesystem::path(robot.sounds->music).stem().string();
}

/// With the sound switched off nothing plays, neither a tune nor an effect.
template <class Screen> Heard<Screen> silence() {
    return {"the silence", "nothing at all while the sound is switched off",
            [](Robot& robot, Screen&, const Earful& heard) -> Difference {
                if (!heard.isSilent) return {};
                if (const auto played = heard.justHeard(); !played.empty())
                    return format("plays %s with the sound off", played.front().c_str());
                if (const std::string playing = tune(robot); !playing.empty())
                    return format("plays %s with the sound off", playing.c_str());
                return {};
            }};
}

/// Every button clicks as the finger comes down on it, and so do the sound buttons, by the switch as it stands then.
template <class Screen> Heard<Screen> switchsClick() {
    return {
        "the sound button's click",
        "a click as the finger comes down on the loudspeaker, before the sound goes off, and none on the crossed one",
        [](Robot& robot, Screen&, const Earful&) -> Difference {
            if (const std::optional<std::string>& wrong = robot.ledger().sound.wrongClick()) return *wrong;
            return {};
        }};
}

/// A sound that a screen plays once as it comes, within that time of its coming, unless the sound was off then.
template <class Screen>
Heard<Screen> onComing(const char* row, const char* sound, double within, const char* mustPlay) {
    return {row, mustPlay, [sound, within](Robot&, Screen&, const Earful& heard) -> Difference {
                const int times = heard.times(sound);
                if (times > 1) return format("plays %s %d times", sound, times);
                if (times == 0 && heard.seconds() > within && !heard.wasSilent(heard.came, heard.came + within))
                    return format("has not played %s in %.1f s", sound, within);
                return {};
            }};
}

/// A tune changes in the step that calls for it; the robot may glance a moment later.
constexpr double kSecondsForATune = 0.3;
/// A window's tune is judged at the first two glances in it.
constexpr double kSecondsToJudgeATune = 0.15;
/// The title greets the child as it comes.
constexpr double kSecondsToGreet = 1;

const Hears<HomeForm> titleHears({
    onComing<HomeForm>("the greeting", "greeting", kSecondsToGreet, "the hello, once, as the title comes"),
    {"the tune", "the title's tune while the sound is on",
     [](Robot& robot, HomeForm&, const Earful& heard) -> Difference {
         const std::string playing = tune(robot);
         const bool isWrong = !heard.wasSilent(heard.now) && playing != "music_title";
         const std::optional<double> wrong = heard.since("another tune", isWrong);
         if (!wrong || heard.now - *wrong < kSecondsForATune) return {};
         return playing.empty() ? "plays no tune" : format("plays %s", playing.c_str());
     }},
    silence<HomeForm>(),
    switchsClick<HomeForm>(),
});

/// The tune that a window of the game starts as it comes: the hall's in the hall, the stations' at a station and
/// at the coin shop. The celebrations, the dress-up and the bar between two windows leave the tune as it was.
const char* tuneOf(WINDOW_ID window) {
    if (window == WINDOW_ID_HALL) return "music_hall";
    const bool isStation =
        window >= WINDOW_ID_VEGATABLE_SUPPLY && window <= WINDOW_ID_BARROW && window != WINDOW_ID_RESERVED_16;
    return isStation || window == WINDOW_ID_REWARD ? "music_station" : nullptr;
}

const Hears<NavMenuForm> menuHears({
    {"the tune", "as a window comes, the hall's tune in the hall, the stations' at a station and at the coin shop",
     [](Robot& robot, NavMenuForm&, const Earful& heard) -> Difference {
         const char* wanted = tuneOf(robot.window());
         // It starts in the step in which the window comes, and is judged at once, before a child could switch the
         // sound or start a mini-game.
         if (!wanted || robot.secondsInWindow() > kSecondsToJudgeATune || heard.wasSilent(heard.now)) return {};
         return unlessEqual(tune(robot), std::string(wanted));
     }},
    silence<NavMenuForm>(),
    switchsClick<NavMenuForm>(),
});

/// The time card asks to be punched as it comes; the praise sounds in the step that cleans the last spot away.
constexpr double kSecondsToAskForTheCard = 0.5;
constexpr double kSecondsToPraise = 0.5;
/// A customer calls in the step in which its walk in ends.
constexpr double kSecondsToCall = 0.5;
constexpr const char* kPraises[] = {"praise_clean", "praise_great", "praise_helper"};

/// Each department's spoken call to its work before the store opens.
struct WorkLine {
    int department;
    const char* line;
};
constexpr WorkLine kWorkLines[] = {
    {MODULE_CARTS, "work_carts"},
    {MODULE_GOODS, "work_goods"},
    {MODULE_VEGATABLE, "work_produce"},
    {MODULE_PROMOTION, "work_promotion"},
    {MODULE_FIRE_CONTROL, "work_fire_safety"},
    {MODULE_SUGAR, "work_candy"},
    {MODULE_TOY, "work_toys"},
    {MODULE_DRINK, "work_drinks"},
    {MODULE_WAREHOUSE, "work_warehouse"},
};
/// The work's call sounds in the step that marks the day's works.
constexpr double kSecondsToCallToWork = 0.5;

/// The work lines of the departments that the hall marks with the "!" of a work to do.
std::set<std::string> workLinesMarked(HallForm& hall) {
    std::set<std::string> lines;
    const Node* tips = partIfAny(hall, "Panel_Tips");
    for (const auto& mark : tips ? tips->children() : std::vector<RefPtr<Node>>{}) {
        const auto line = std::ranges::find(kWorkLines, mark->tag(), &WorkLine::department);
        if (dynamic_cast<const Skeleton*>(mark.get()) && isSeen(*mark) && line != std::end(kWorkLines))
            lines.insert(line->line);
    }
    return lines;
}

const Hears<HallForm> hallHears({
    {"the day's work", "the call of one of the works that the hall marks, once, as it marks them; no call of another",
     [](Robot&, HallForm& hall, const Earful& heard) -> Difference {
         const std::set<std::string> marked = workLinesMarked(hall);
         const auto isWorkLine = [](std::string_view sound) {
             return std::ranges::find(kWorkLines, sound, &WorkLine::line) != std::end(kWorkLines);
         };
         for (const std::string& sound : heard.justHeard()) {
             if (isWorkLine(sound) && !marked.contains(sound))
                 return format("plays %s, which is not the call of a work marked", sound.c_str());
         }
         const auto calls = heard.heard(isWorkLine);
         if (calls.size() > 1) return format("plays %zu calls to work", calls.size());
         const std::optional<double> marks = heard.latch("the works marked", !marked.empty());
         if (marks && calls.empty() && heard.now - *marks > kSecondsToCallToWork &&
             !heard.wasSilent(*marks - Earful::kGlanceSlack, *marks + kSecondsToCallToWork))
             return "has not called to the day's work";
         return {};
     }},
    {"the time card's line", "the call to punch the card, once as each time card comes, and never without one",
     [](Robot&, HallForm& hall, const Earful& heard) -> Difference {
         const Node* card = partIfAny(hall, "Img_CheckIn_Page");
         const std::optional<double> came = heard.since("a time card", card && isSeen(*card));
         // A card that stood already when the robot first heard the hall came out of its hearing, as where a test
         // starts in the hall, unless the hall came with its scene.
         if (came && *came == heard.came && !heard.cameWithItsScene) return {};
         if (!came) {
             const auto played = heard.justHeard();
             if (std::ranges::find(played, "clock_in") != played.end()) return "plays clock_in with no time card";
             return {};
         }
         const double from = *came - Earful::kGlanceSlack;
         if (const int times = heard.times("clock_in", from); times > 1)
             return format("plays clock_in %d times for one time card", times);
         if (heard.times("clock_in", from) == 0 && heard.now - *came > kSecondsToAskForTheCard &&
             !heard.wasSilent(from, *came + kSecondsToAskForTheCard))
             return "has not played clock_in as the time card came";
         return {};
     }},
    {"the cleaning's praise",
     "one of the three praises, once, as the last spot is cleaned away and the litter or the puddles go; none before",
     [](Robot&, HallForm& hall, const Earful& heard) -> Difference {
         const Node* spots = partIfAny(hall, "Panel_Clearing");
         const bool shown = spots && isSeen(*spots);
         const bool wasShown = heard.latch("the spots shown", shown).has_value();
         const std::optional<double> cleaned = heard.latch("the spots cleaned", wasShown && !shown);
         const auto isPraise = [](std::string_view sound) {
             return std::ranges::find(kPraises, sound) != std::end(kPraises);
         };
         const auto praises = heard.heard(isPraise);
         if (!cleaned) {
             if (!praises.empty()) return format("plays %s before the last spot is cleaned", praises.front().c_str());
             return {};
         }
         const double from = *cleaned - Earful::kGlanceSlack;
         if (praises.size() != heard.heard(isPraise, from).size())
             return format("plays %s before the last spot is cleaned", praises.front().c_str());
         if (praises.size() > 1) return format("plays %zu praises for one cleaning", praises.size());
         if (praises.empty() && heard.now - *cleaned > kSecondsToPraise &&
             !heard.wasSilent(from, *cleaned + kSecondsToPraise))
             return "has not praised the cleaning";
         return {};
     }},
    {"the customers' voices",
     "each one's own lines: the waiting line of one that has come to a stop, and no line of an "
     "animal that is not in the hall",
     [](Robot&, HallForm& hall, const Earful& heard) -> Difference {
         std::multiset<std::string> animals, arrived;
         for (const RoleArmature* customer : hall.getCustomers()) {
             animals.insert(customer->role->Name);
             if (customer->getRoleStatus() == ROLE_ARRIVED) arrived.insert(lineOf(*customer, "wait"));
         }
         for (const std::string& sound : heard.justHeard()) {
             if (animalOf(sound).empty()) continue;
             if (!animals.contains(animalOf(sound))) return format("plays %s", sound.c_str());
             if (sound.ends_with("_wait") && !arrived.contains(sound))
                 return format("plays %s, though no such customer has come to a stop", sound.c_str());
         }
         return {};
     }},
    {"the customer's call",
     "each customer's waiting line, once, as its walk in ends in the hall; none for a walk that "
     "the hall ends at once as it comes back",
     [](Robot&, HallForm& hall, const Earful& heard) -> Difference {
         for (const RoleArmature* customer : hall.getCustomers()) {
             const std::string name = format("customer %p", static_cast<const void*>(customer));
             const RoleStatus status = customer->getRoleStatus();
             const bool walkedIn =
                 heard.latch(name + " walking", status == ROLE_WALKING && !customer->isCounted()).has_value();
             const std::optional<double> arrived =
                 heard.latch(name + " arrived", walkedIn && status == ROLE_ARRIVED && !customer->isCounted());
             if (!arrived || heard.latch(name + " arrived as the hall came back", heard.hasComeBack)) continue;
             // Only the store's own animals have their lines, not a customer that a test makes up.
             const std::string line = lineOf(*customer, "wait");
             if (animalOf(line).empty()) continue;
             const double from = *arrived - Earful::kGlanceSlack;
             if (const int times = heard.times(line, from); times > 1)
                 return format("plays %s %d times for one walk in", line.c_str(), times);
             if (heard.times(line, from) == 0 && heard.now - *arrived > kSecondsToCall &&
                 !heard.wasSilent(from, *arrived + kSecondsToCall))
                 return format("has not played %s as the customer came to a stop", line.c_str());
         }
         return {};
     }},
    {"the store's sign", "we are open, and later the store is closed, each at most once in a day's hall",
     [](Robot&, HallForm&, const Earful& heard) -> Difference {
         for (const char* line : {"shop_opens", "shop_closes"}) {
             if (const int times = heard.times(line); times > 1) return format("plays %s %d times", line, times);
         }
         // A day that the child left and came back to goes on in a new hall, which may only close.
         const std::optional<double> opened = heard.first("shop_opens"), closed = heard.first("shop_closes");
         if (closed && opened && *opened > *closed) return "says the store is closed before it opened";
         return {};
     }},
});

/// The night's lullaby is played as the night is built, while the day fades out.
constexpr double kSecondsToLullaby = 1;

const Hears<NightSceneForm> nightHears({
    onComing<NightSceneForm>("the lullaby", "lullaby", kSecondsToLullaby, "the lullaby, once, as the night comes"),
    {"the tune",
     "none, from the night's coming until the next scene is on its way: the next day's tune, or the title's, starts "
     "as that scene is built",
     [](Robot& robot, NightSceneForm&, const Earful& heard) -> Difference {
         // The night comes in a fade, stands still, and then fades into the next day. The title, asked for as the
         // night came by a child who left the game, is built at once, with its tune, and shows after the night.
         const bool isFading = Director::instance().isChangingScene();
         const bool hasStood = heard.latch("the night stands", !isFading).has_value();
         if (heard.latch("the next day comes", hasStood && isFading)) return {};
         const std::string playing = tune(robot);
         const bool isTitleComing = isFading && findForm<HomeForm>(WINDOW_ID_HOME);
         if (playing.empty() || (isTitleComing && playing == "music_title")) return {};
         return format("plays %s", playing.c_str());
     }},
});

/// The celebration's fanfare sounds half a second after the board comes.
constexpr double kSecondsToCelebrate = 1;

const Hears<CelebrateForm> celebrationHears({
    onComing<CelebrateForm>("the fanfare", "celebration", kSecondsToCelebrate,
                            "the celebration's fanfare, once, within a second of the board's coming"),
});

/// The statistics' gift box sounds as it comes and as it is tapped, in the same step.
constexpr double kSecondsToSoundTheBox = 0.3;

/// A sound that the state at `at` calls for: heard once, from a glance before it on, and missed only while the sound
/// was off then; with no such state, never.
Difference onceAt(const Earful& heard, const char* sound, std::optional<double> at, const char* state) {
    const double from = at ? *at - Earful::kGlanceSlack : heard.now + 1;
    if (heard.times(sound) > heard.times(sound, from)) return format("plays %s before %s", sound, state);
    if (const int times = heard.times(sound); times > 1) return format("plays %s %d times", sound, times);
    if (at && heard.times(sound) == 0 && heard.now - *at > kSecondsToSoundTheBox &&
        !heard.wasSilent(from, *at + kSecondsToSoundTheBox))
        return format("has not played %s as %s", sound, state);
    return {};
}

const Hears<StasticForm> statisticsHears({
    {"the gift box", "gift_appears once as the box comes, and gift_opens once as the child taps it; neither before",
     [](Robot&, StasticForm& form, const Earful& heard) -> Difference {
         const auto* panel = form.seek<Widget>("Panel_Spine");
         const bool came = panel && firstOfKind<Skeleton>(*panel) != nullptr;
         const std::optional<double> comes = heard.latch("the box came", came);
         // The box takes the tap on its panel, which then takes no more.
         const std::optional<double> tapped = heard.latch("the box tapped", came && !panel->isTouchEnabled());
         if (Difference differs = onceAt(heard, "gift_appears", comes, "the box comes")) return differs;
         return onceAt(heard, "gift_opens", tapped, "the box is tapped");
     }},
});

const Hears<VideoGetGiftForm> giftBoxesHears({
    {"the pick", "a click as the child's tap on a box ends",
     [](Robot& robot, VideoGetGiftForm& boxes, const Earful& heard) -> Difference {
         // The other buttons of the scene click too, so only the click of the pick's moment is asked for.
         const std::optional<double> picked = heard.latch("a box picked", robot.ledger().giftBoxTapped(boxes) > 0);
         if (!picked || heard.now - *picked <= kSecondsToSoundTheBox) return {};
         const double from = *picked - Earful::kGlanceSlack, to = *picked + kSecondsToSoundTheBox;
         if (heard.times("button_click", from) > heard.times("button_click", to) || heard.wasSilent(from, to))
             return {};
         return "has not played button_click as a box was picked";
     }},
});

} // namespace
} // namespace game
