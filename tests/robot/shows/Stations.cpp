// What every station shows, and the till.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Player.h"
#include "Classes/stations/CheckoutForm.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

const Shows<StationForm> stationShows({
    {"the hero", "in a customer's window that customer's animal, and elsewhere the dog and no animal",
     [](Robot& robot, StationForm& station) -> Difference {
         if (robot.topScreen() != &station) return {};
         const auto* animal = firstOfKind<RoleArmature>(station);
         const RoleArmature* customer = Player::getInstance()->customer;
         if (!isCustomersWindow(robot.window()) || !customer)
             return animal ? Difference{"shows a customer, though none came"} : Difference{};
         if (!animal || (isStill(*animal, station) && !isSeen(*animal))) return "shows no customer";
         return unlessEqual(animal->role->ID, customer->role->ID);
     }},
});

constexpr int kMoneyKinds = 4;
constexpr int kSlotsPerBox = 3;

/// The prices of the goods that have gone into the bag.
std::string totalOfBagged(const CheckoutForm& till) {
    float total = 0;
    for (const ItemWidget* good : till.getItems()) {
        if (good->hasDone) total += ItemList::getInstance()->getCheckoutItemByID(good->itemID)->Price;
    }
    return format("%05.2f", total);
}

/// How many pieces of each kind of money have gone from the counter into the boxes.
std::array<int, kMoneyKinds> piecesPutAway(const CheckoutForm& till) {
    std::array<int, kMoneyKinds> put{};
    for (const char* panel : {"Panel_Paper", "Panel_Coin"}) {
        for (const auto& piece : const_cast<CheckoutForm&>(till).seek(panel)->children()) {
            const bool isAway = !piece->isVisible() && !static_cast<const Widget*>(piece.get())->isTouchEnabled();
            if (isAway && piece->tag() >= 0 && piece->tag() < kMoneyKinds) ++put[piece->tag()];
        }
    }
    return put;
}

const Shows<CheckoutForm> tillShows({
    {"the total", "the prices of the goods in the bag, added up",
     [](Robot& robot, CheckoutForm& till) {
         return unlessEqual(partOf<Label>(robot, till, "Label_Price").string(), totalOfBagged(till));
     }},
    {"the money boxes", "in each box, a piece in a slot for every piece of its kind put away",
     [](Robot& robot, CheckoutForm& till) -> Difference {
         if (!isSeen(partOf(robot, till, "Panel_Box"))) return {};
         const auto put = piecesPutAway(till);
         for (int kind = 0; kind < kMoneyKinds; ++kind) {
             Node& box = partOf(robot, till, format("Panel_Box_%d", kind + 1));
             int filled = 0;
             for (int slot = 1; slot <= kSlotsPerBox; ++slot)
                 filled += isSeen(partOf(robot, box, format("Img_Dot%d", slot)));
             if (filled != put[kind])
                 return format("shows %d pieces in box %d, not the %d put there", filled, kind + 1, put[kind]);
         }
         return {};
     }},
    {"the goods on the belt", "every good that has not been scanned, and none that has",
     [](Robot&, CheckoutForm& till) -> Difference {
         for (const ItemWidget* good : till.getItems()) {
             if (good->hasDone || !isStill(*good->image, till)) continue;
             if (!isSeen(*good->image)) return format("hides good %d, which was never scanned", good->itemID);
         }
         return {};
     }},
});

} // namespace
} // namespace game
