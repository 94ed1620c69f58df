// What the carts and baskets show: the park and the stack fill up behind the first, one place for each returned.
#include "Classes/stations/BarrowForm.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

// The checks walk indices 0 to 3 of each lot, and index 0 is the place that is full from the
// start, so a lot has room for three returns.
constexpr int kPlacesPerLot = 4;

struct Lot {
    const char* area;     ///< The drop target of its strays.
    const char* pictures; ///< Its places, numbered from 1.
};
constexpr Lot kLots[] = {{"Panel_Barrow", "Img_Barrow_"}, {"Panel_Basket", "Img_Bassket_"}};

/// The strays of the lot: how many have arrived, how many are on their way, and whether one is in the hand.
struct Returns {
    int arrived = 0;
    int underWay = 0;
    bool held = false;
};

// Counts afresh from the station's items at each call, so nothing is remembered between glances. A
// stray falls under one heading at most: done is tested before disabled, so a returned stray that
// is also disabled is not counted as under way too.
Returns returnsTo(BarrowForm& station, const Lot& lot) {
    Returns returns;
    const Node* area = station.find(lot.area);
    for (const ItemWidget* stray : station.getItems()) {
        if (stray->target != area) continue;
        if (stray->hasDone) {
            ++returns.arrived;
        } else if (!stray->isEnabled()) {
            // Not done yet but no longer enabled: the stray is taken to be on its way to its
            // place.
            ++returns.underWay;
        } else if (Director::instance().input().isFingerDown() && !stray->image->hasActions() &&
                   distance(stray->image->position(), stray->getDefaultPosition()) > 2) {
            returns.held = true; // Off its spot and not going back to it: a finger carries it.
        }
    }
    return returns;
}

// Turns the index from 0 into the picture's number from 1: index 2 of the first lot is
// Img_Barrow_3.
Node& placeOf(Robot& robot, BarrowForm& station, const Lot& lot, int index) {
    return partOf(robot, partOf(robot, station, "Panel_Location"), format("%s%d", lot.pictures, index + 1));
}

Difference lotDiffers(Robot& robot, BarrowForm& station, const Lot& lot) {
    const Returns returns = returnsTo(station, lot);
    for (int index = 0; index < kPlacesPerLot; ++index) {
        const Node& place = placeOf(robot, station, lot, index);
        // A place that still runs an action, as a blinking one does, does not count as filled.
        const bool stands = isSeen(place) && place.opacity() == kOpaque && !place.hasActions();
        // Index 0 is filled with nothing returned, hence "<=": with 2 returned, indices 0 to 2
        // must stand and index 3 must not.
        if (stands != (index <= returns.arrived))
            return format("%s place %d, with %d returned", stands ? "fills" : "leaves empty", index + 1,
                          returns.arrived);
    }
    return {};
}

Difference blinkDiffers(Robot& robot, BarrowForm& station, const Lot& lot) {
    const Returns returns = returnsTo(station, lot);
    // Strays under way have their places reserved: with 1 arrived and 1 under way, next is index
    // 3, which the messages call place 4.
    const int next = 1 + returns.arrived + returns.underWay;
    for (int index = 0; index < kPlacesPerLot; ++index) {
        const Node& place = placeOf(robot, station, lot, index);
        const bool blinks = place.isShown() && place.hasActions();
        if (blinks && index != next)
            return format("blinks at place %d, not at the next free one, %d", index + 1, next + 1);
        // Only a held stray makes the blink compulsory; a blink at the next place passes without
        // one.
        if (!blinks && index == next && returns.held) return format("does not blink at place %d", index + 1);
    }
    return {};
}

const Shows<BarrowForm> cartShows({
    {"the cart park", "the cart that stood there and one more for each cart pushed in, in the places in turn",
     [](Robot& robot, BarrowForm& station) { return lotDiffers(robot, station, kLots[0]); }},
    {"the basket stack", "the basket that stood there and one more for each basket put back, in the places in turn",
     [](Robot& robot, BarrowForm& station) { return lotDiffers(robot, station, kLots[1]); }},
    {"the place that blinks", "the next free place of a lot while one of its strays is held, and no other",
     [](Robot& robot, BarrowForm& station) {
         for (const Lot& lot : kLots) {
             if (Difference differs = blinkDiffers(robot, station, lot)) return differs;
         }
         return Difference{};
     }},
    {"the strays", "every cart and basket not yet returned where it stood, and none that has been",
     [](Robot&, BarrowForm& station) -> Difference {
         for (const ItemWidget* stray : station.getItems()) {
             if (!isStill(*stray->image, station)) continue;
             // Equality is the fault here: returned and still seen, or not returned and unseen.
             if (stray->hasDone == isSeen(*stray->image))
                 return format("%s stray %d", stray->hasDone ? "shows the returned" : "hides the", stray->nodeIndex());
         }
         return {};
     }},
});

} // namespace
} // namespace game
