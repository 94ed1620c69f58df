// What every screen plays as it throws the stars of a success: the chime of what succeeded.
#include "tests/robot/Hears.h"

namespace game {
namespace {

/// The bursts of stars that mark a success: a piece landing, a step or a choice done, a coin put away.
constexpr const char* kStarBursts[] = {"animation/effect_wancheng_star.plist", "animation/effect_wancheng_star2.plist"};
/// The chimes of a success, one of which sounds in the step that throws the stars.
constexpr const char* kChimes[] = {"item_landed", "area_tapped", "shutter_rolls",  "choice_applied",
                                   "coin",        "task_done",   "cake_decorated", "chip_fits"};

bool isChime(std::string_view sound) { return std::ranges::find(kChimes, sound) != std::end(kChimes); }

/// The bursts of stars that the screen throws itself, as its own children: a screen in it judges its own.
int newBursts(const Node& screen, NodeSet& met) {
    int bursts = 0;
    for (const auto& child : screen.children()) {
        const auto* burst = dynamic_cast<const ParticleSystem*>(child.get());
        if (burst && std::ranges::find(kStarBursts, burst->file()) != std::end(kStarBursts) && met.insert(*burst))
            ++bursts;
    }
    return bursts;
}

const Hears<Form> starsHears({
    {"the stars' chime", "a chime of a success with each burst of its stars, in the step that throws them",
     [](Robot&, Form& screen, const Earful& heard) -> Difference {
         static NodeSet met;
         const int bursts = newBursts(screen, met);
         // Glances are counted: stars that stood as the robot first saw the screen were thrown out of its hearing.
         if (bursts == 0 || !heard.sawBefore || heard.wasSilent(heard.now - Earful::kGlanceSlack, heard.now)) return {};
         const auto chimes = heard.heard(isChime, heard.now - Earful::kGlanceSlack);
         if (std::ssize(chimes) >= bursts) return {};
         return format("throws %d %s of stars with %zu %s", bursts, bursts == 1 ? "burst" : "bursts", chimes.size(),
                       chimes.size() == 1 ? "chime" : "chimes");
     }},
});

} // namespace
} // namespace game
