// What the fire-safety board shows: the places on the wall, and the tools on the board.
#include "Classes/stations/FireControlForm.h"
#include "tests/robot/Shows.h"
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

/// By the tool's tag: its place on the wall, and the picture that the place takes when the tool is there.
constexpr std::pair<const char*, const char*> kPlaces[] = {
    {"Img_Extinguisher2", "imgs/firecontrol/ui_fire_5.png"},
    {"Img_Warning2", "imgs/firecontrol/ui_fire_3_1.png"},
    {"Img_Warning1", "imgs/firecontrol/ui_fire_4_1.png"},
    {"Img_FirePlug_Empty", "imgs/firecontrol/ui_fire_11.png"},
};

const Shows<FireControlForm> fireShows({
    {"the places on the wall", "each tool put in place on its place, and the outline of each one still to come",
     [](Robot& robot, FireControlForm& station) -> Difference {
         for (const ItemWidget* tool : station.getItems()) {
             const auto& [name, filled] = kPlaces[tool->image->tag()];
             const auto& place = partOf<ImageView>(robot, station, name);
             if (!isSeen(place)) return format("hides the place of tool %d", tool->image->tag() + 1);
             if ((place.picture().name() == filled) != tool->hasDone)
                 return format("%s tool %d in its place", tool->hasDone ? "does not show" : "shows",
                               tool->image->tag() + 1);
         }
         return {};
     }},
    {"the board", "every tool on it, with a tick on each one put in place",
     [](Robot& robot, FireControlForm& station) -> Difference {
         for (const ItemWidget* tool : station.getItems()) {
             if (!isStill(*tool->image, station) || !isHome(*tool)) continue;
             if (!isSeen(*tool->image)) return format("hides tool %d", tool->image->tag() + 1);
             if (isSeen(partOf(robot, *tool->image, "Img_Ok")) != tool->hasDone)
                 return format("%s a tick on tool %d", tool->hasDone ? "lacks" : "shows", tool->image->tag() + 1);
         }
         return {};
     }},
});

} // namespace
} // namespace game
