// The carts and baskets: each stray goes to its own lot, the first of each kind after a drop on the other lot.
#include "Classes/stations/BarrowForm.h"
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

constexpr int kPlacesPerLot = 4;

/// The places of the lot that show a cart or a basket standing there.
int parked(BarrowForm& station, std::string_view pictures) {
    int count = 0;
    for (int number = 1; number <= kPlacesPerLot; ++number) {
        const Node* place = station.find(format("Img_%s%d", pictures.data(), number));
        count += place->isVisible() && place->opacity() == kOpaque && !place->hasActions();
    }
    return count;
}

const Script<BarrowForm> script([](Robot& robot, BarrowForm& station) {
    const RefPtr<Node> screen = &station;
    const Node* cartPark = station.find("Panel_Barrow");
    const auto lotOf = [&](const ItemWidget* item) {
        return std::string_view(item->target == cartPark ? "Barrow_" : "Bassket_");
    };
    // One stands in each lot from the start, and every stray that arrived stays.
    for (const std::string_view pictures : {"Barrow_", "Bassket_"}) {
        const auto arrived = std::ranges::count_if(
            station.getItems(), [&](const ItemWidget* item) { return item->hasDone && lotOf(item) == pictures; });
        robot.expect(parked(station, pictures) >= 1 + arrived, "parking",
                     format("a place of the %s lot is empty", pictures.data()));
    }
    if (doneItems(station) > 0) robot.shot("carts", 3.2f);

    static NodeSet misplaced;
    const auto& items = station.getItems();
    for (const ItemWidget* item : robot.inSomeOrder(std::vector<const ItemWidget*>(items.begin(), items.end()))) {
        if (item->hasDone || !robot.reach(item->image)) continue;
        const Node* otherLot = station.find(item->target == cartPark ? "Panel_Basket" : "Panel_Barrow");
        const bool isFirstOfKind = std::ranges::none_of(station.getItems(), [&](const ItemWidget* other) {
            return other->target == item->target && (other->hasDone || misplaced.contains(*other));
        });
        const Vec2 inOtherLot = otherLot->worldBox().center();
        if (isFirstOfKind && !passesOver(robot, item->image, inOtherLot, item->target, carriedGrowth(*item)) &&
            misplaced.insert(*item) && robot.drag(item->image, inOtherLot)) {
            robot.expect(!item->hasDone && isHome(*item) && item->image->isVisible(), "parking in the other lot",
                         "it was taken there");
            return;
        }
        // A cart or a basket let go a moment ago may still be on its way to its place.
        robot.waitUntil([&] {
            return std::ranges::none_of(station.getItems(),
                                        [](const ItemWidget* other) { return other->image->hasActions(); });
        });
        const int before = parked(station, lotOf(item));
        if (!robot.drag(item)) continue;
        expectSoon(
            robot,
            [&] { return item->hasDone && !item->image->isVisible() && parked(station, lotOf(item)) == before + 1; },
            "parking", format("the %s lot does not show it", lotOf(item).data()));
        return;
    }
});

} // namespace
} // namespace game
