// What the robot knows of the till, for its script and its table alike.
#pragma once

#include "Classes/Entity/ItemList.h"
#include "Classes/stations/CheckoutForm.h"
#include "tests/robot/Robot.h"

namespace game {

/// The kinds of money, two notes and two coins, and the slots of each box of the drawer.
inline constexpr int kMoneyKinds = 4;
inline constexpr int kSlotsPerBox = 3;

/// What the till must show: the prices of the goods that are in the bag, added in that order.
inline std::string totalOfBagged(const CheckoutForm& till) {
    float total = 0;
    for (const ItemWidget* good : till.getItems()) {
        if (good->hasDone) total += ItemList::getInstance()->getCheckoutItemByID(good->itemID)->Price;
    }
    return format("%05.2f", total);
}

} // namespace game
