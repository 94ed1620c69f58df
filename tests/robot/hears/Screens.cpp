// What the title, the game's menu and the hall say and play: the tunes, the silence, the greetings and the voices.
#include "Classes/hall/CelebrateForm.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/StasticForm.h"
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

const Hears<HallForm> hallHears({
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
     "none, from the night's coming until the next day is on its way: that day's tune starts as it is built",
     [](Robot& robot, NightSceneForm&, const Earful& heard) -> Difference {
         // The night comes in a fade, stands still, and then fades into the next day.
         const bool isFading = Director::instance().isChangingScene();
         const bool hasStood = heard.latch("the night stands", !isFading).has_value();
         if (heard.latch("the next day comes", hasStood && isFading)) return {};
         const std::string playing = tune(robot);
         return playing.empty() ? Difference{} : format("plays %s", playing.c_str());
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

} // namespace
} // namespace game
