// The goods and the fruit: whatever has a target and is still wanted goes there.
#include "Classes/stations/ShelfStationForm.h"
#include "tests/robot/Robot.h"

namespace game {
namespace {

const Script<ShelfStationForm> script([](Robot& robot, ShelfStationForm& station) {
    const bool sells = station.mode == MODE_SELL;
    const std::string name = format("%s-%s", station.getWindowID() == WINDOW_ID_GOODS_SUPPLY ? "goods" : "produce",
                                    sells ? "sell" : "supply");
    if (station.seek("thought")) return robot.shot("goods-order", 0.5f);

    const auto& items = station.getItems();
    for (const ItemWidget* item : items) {
        const auto isDelivered = [&](const ItemWidget* other) {
            return other->hasDone && other->itemID == item->itemID;
        };
        if (item->hasDone || (sells && std::ranges::any_of(items, isDelivered))) continue;
        const bool isUnderWay = doneItems(station) > 0;
        if (robot.drag(item, [&] { isUnderWay ? robot.shot(name) : void(); })) return robot.wait(0.6f);
    }
});

} // namespace
} // namespace game
