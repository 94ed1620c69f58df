// What the warehouse shows: the truck's load, the box of each trip, and the arrows of the way to drive.
#include "Classes/Entity/ItemList.h"
#include "Classes/stations/WarehouseForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"
#include "tests/robot/shows/PerScreen.h"

namespace game {
namespace {

constexpr int kPuzzleId = 3;

/// The boxes fitted into the truck since it came: every box that came, but the one of this trip.
struct Load {
    NodeSet boxes;
    int came = 0;
};

int boxesFitted(const WarehouseForm& station) {
    auto& load = memoryOf<Load>(station);
    const Widget* box = station.getBox();
    if (box && load.boxes.insert(*box)) ++load.came;
    return load.came - (box ? 1 : 0);
}

/// The forklift's clips, as its rig names them.
constexpr const char* kDrivesForward = "animation_qianjin";
constexpr const char* kDrivesBack = "animation_houtui";

/// Where the forklift stood at the glance before, and when that was.
struct Whereabouts {
    std::optional<float> x;
    double glance = 0;
};

const Shows<WarehouseForm> warehouseShows({
    {"the forklift",
     "driving forwards while it goes left, backwards while it goes right, and not driving while it stands and nobody "
     "holds it",
     [](Robot& robot, WarehouseForm& station) -> Difference {
         const Node& car = partOf(robot, station, "Img_Car");
         const Skeleton* forklift = firstOfKind<Skeleton>(car);
         if (!forklift) return {};
         auto& last = memoryPer<Whereabouts>(station);
         const float x = car.position().x;
         const std::optional<float> before = std::exchange(last.x, x);
         const double lastGlance = std::exchange(last.glance, robot.gameSeconds());
         if (!before) return {};
         // Tapped since the last glance, it may have driven and stopped again in between.
         const std::optional<double> touched = robot.ledger().lastTouched(car);
         if (touched && *touched >= lastGlance) return {};
         const std::string clip = forklift->currentAnimation();
         // On its way in the game moves it, and a touch that lets go may stop its wheels before it has arrived.
         const bool comesIn = !isStill(car, station);
         const char* wanted = x < *before ? kDrivesForward : x > *before ? kDrivesBack : nullptr;
         if (wanted) return comesIn ? Difference{} : unlessEqual(clip, std::string(wanted));
         // Held against the end of the floor, it drives and goes nowhere.
         if (isHeld(car) || comesIn) return {};
         if (clip == kDrivesForward || clip == kDrivesBack) return format("plays %s standing still", clip.c_str());
         return {};
     }},
    {"the truck's load", "a box in each gap that a box was fitted into, and the others empty",
     [](Robot& robot, WarehouseForm& station) -> Difference {
         const int fitted = boxesFitted(station);
         Node* load = partOf(robot, station, "Panel_Config").seek(format("Panel_Config_%d", kPuzzleId));
         if (!load) return {};
         for (int gap = 1;; ++gap) {
             Node* shape = load->seek(format("Img_Move_Block_%d", gap));
             if (!shape) return {};
             // A gap pulses while its box is carried, and blinks as the box fits.
             if (!isStill(*shape, station)) continue;
             const bool full = isSeen(*shape) && shape->opacity() == kOpaque;
             if (full != (gap <= fitted))
                 return format("shows gap %d %s, with %d boxes fitted", gap, full ? "full" : "empty", fitted);
         }
     }},
    {"the box", "the picture of the next box of the load, in the order of delivery",
     [](Robot&, WarehouseForm& station) -> Difference {
         const int fitted = boxesFitted(station);
         const auto* box = dynamic_cast<const ImageView*>(station.getBox());
         const PuzzleItem* puzzle = ItemList::getInstance()->getPuzzleByID(kPuzzleId);
         if (!box || !puzzle || !isSeen(*box)) return {};
         if (fitted >= std::ssize(puzzle->Clips)) return "shows a box, though the load is whole";
         return unlessEqual(box->picture().name(),
                            format("imgs/warehouse/ani_warehouse_move_box_%d.png", puzzle->Clips[fitted]));
     }},
    {"the arrows", "to the left only while a box is still to be fetched, to the right only while one is on the forks",
     [](Robot& robot, WarehouseForm& station) -> Difference {
         const auto& arrows = partOf(robot, station, "Panel_Tools").children();
         if (arrows.size() < 2) return "shows no arrows";
         const bool left = isSeen(*arrows.front()), right = isSeen(*arrows.back());
         const Widget* box = station.getBox();
         const bool loaded = box && box->parent() == station.seek("Img_Car");
         const PuzzleItem* puzzle = ItemList::getInstance()->getPuzzleByID(kPuzzleId);
         const bool whole = puzzle && boxesFitted(station) >= std::ssize(puzzle->Clips);
         if (left && (loaded || whole)) return "points left, though no box is left to fetch";
         if (right && !loaded) return "points right, though the forks hold no box";
         return {};
     }},
});

} // namespace
} // namespace game
