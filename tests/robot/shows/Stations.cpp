// What every station shows, and the till.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Player.h"
#include "Classes/GUI/Item/ItemKinds.h"
#include "Classes/stations/CheckoutForm.h"
#include "Classes/stations/GoodsForm.h"
#include "tests/robot/Shows.h"
#include "tests/robot/scripts/Till.h"
#include "tests/robot/shows/PerScreen.h"

namespace game {
namespace {

/// The waiter's clips, as its rig names them: a cheer, and standing.
constexpr const char* kWaiterCheers = "animation";
constexpr const char* kWaiterStands = "animation2";

/// What the waiter has done at one visit to the station.
struct WaiterSeen {
    // Latches once the standing clip has been seen before the task is finished; from then on a
    // cheer counts as too early, while the cheer on arrival does not.
    bool hasStood = false;
    bool cheeredAtTheEnd = false;
};

// Each entry pairs a part's name and a sentence on what it should show with a function that
// compares the two. An empty Difference means nothing to report, and also stands for a moment at
// which the part cannot be judged.
const Shows<StationForm> stationShows({
    {"the hero", "in a customer's window that customer's animal, and elsewhere the dog and no animal",
     [](Robot& robot, StationForm& station) -> Difference {
         // With another screen on top of the station, the hero is not judged at all.
         if (robot.topScreen() != &station) return {};
         const auto* animal = firstOfKind<RoleArmature>(station);
         const RoleArmature* customer = Player::getInstance()->customer;
         // Outside a customer's window, or before a customer has come, the right state is no
         // animal at all. Past this branch `customer` is known not to be null.
         if (!isCustomersWindow(robot.window()) || !customer)
             return animal ? Difference{"shows a customer, though none came"} : Difference{};
         // A missing animal is reported at once, but one that is there and unseen only when it is
         // still, so an animal on the move is let pass.
         if (!animal || (isStill(*animal, station) && !isSeen(*animal))) return "shows no customer";
         return unlessEqual(animal->role->ID, customer->role->ID);
     }},
    {"the waiter", "the dog in a work's window, cheering as it comes and as the task is done, and standing between",
     [](Robot&, StationForm& station) -> Difference {
         const Skeleton* waiter = nullptr;
         const Node* stand = partIfAny(station, "Panel_Hero");
         // Without a Panel_Hero the loop runs over an empty vector, so `waiter` stays null and the
         // rule has nothing to say.
         for (const auto& child : stand ? stand->children() : std::vector<RefPtr<Node>>{}) {
             // The customer's animal is a RoleArmature and can stand in the same panel, so it is
             // ruled out before a child is taken for the waiter.
             if (!dynamic_cast<const RoleArmature*>(child.get()) && dynamic_cast<const Skeleton*>(child.get()))
                 waiter = firstOfKind<Skeleton>(*child);
         }
         if (!waiter) return {};
         // Held by reference, because the flags set below must still be there at the next call for
         // the same visit.
         auto& seen = memoryPer<WaiterSeen>(station);
         const std::string clip = waiter->currentAnimation();
         if (clip != kWaiterCheers && clip != kWaiterStands) return format("plays %s", clip.c_str());
         // Until the task is finished the order of clips matters: cheer, stand is accepted, but
         // cheer, stand, cheer is reported at the third, since hasStood is true by then.
         if (!station.isFinished()) {
             seen.hasStood = seen.hasStood || clip == kWaiterStands;
             return seen.hasStood && clip == kWaiterCheers ? Difference{"cheers before the task is done"}
                                                           : Difference{};
         }
         // One cheer seen after the finish settles the matter for the rest of the visit, so the
         // waiter may go back to standing without a report.
         seen.cheeredAtTheEnd = seen.cheeredAtTheEnd || clip == kWaiterCheers;
         return seen.cheeredAtTheEnd ? Difference{} : Difference{"does not cheer as the task is done"};
     }},
});

const Shows<GoodsForm> goodsShows({
    {"the goods' shadows", "under each good that stands on its shelf with no finger down, and under no empty place",
     [](Robot&, GoodsForm& station) -> Difference {
         // A finger on the screen may be dragging a good, so shadows are compared only when none
         // is down.
         if (Director::instance().input().isFingerDown()) return {};
         for (const auto& item : station.getItems()) {
             const auto* good = dynamic_cast<const GoodsWidget*>(item.get());
             // Places without a record, hidden pictures and pictures still moving are passed over,
             // as their shadow says nothing yet.
             if (!good || !good->record || !good->image->isShown() || !isStill(*good->image, station)) continue;
             const Node* shadow = partIfAny(*good->image, "Item_Shaddow");
             if (!shadow) continue;
             // The picture tells a good from the outline of its empty place.
             const bool stands = good->image->picture().name() == good->record->BigIcon;
             // Catches both faults with one comparison: a standing good without its shadow, and an
             // empty place that has one.
             if (isSeen(*shadow) != stands)
                 return format("%s a shadow under %s %d", stands ? "lacks" : "shows", stands ? "good" : "the place of",
                               good->record->ID);
         }
         return {};
     }},
});

/// How many pieces of each kind of money have gone from the counter into the boxes.
std::array<int, kMoneyKinds> piecesPutAway(const CheckoutForm& till) {
    std::array<int, kMoneyKinds> put{};
    for (const char* panel : {"Panel_Paper", "Panel_Coin"}) {
        for (const auto& piece : partIfAny(till, panel)->children()) {
            // Both conditions are needed: a piece on its way to the box already refuses touches
            // but is still visible, and must not count as put away yet.
            const bool isAway = !piece->isVisible() && !static_cast<const Widget*>(piece.get())->isTouchEnabled();
            // The tag is the kind of money, counted from 0, and is checked against the range
            // before it indexes the array.
            if (isAway && piece->tag() >= 0 && piece->tag() < kMoneyKinds) ++put[piece->tag()];
        }
    }
    return put;
}

// Indexed by a piece's tag, so the order must follow the kinds: tag 0 is the first cash picture,
// tag 2 the first coin.
constexpr const char* kMoneyPictures[] = {"imgs/casher/ani_casher_cash1.png", "imgs/casher/ani_casher_cash2.png",
                                          "imgs/casher/ani_casher_coin1.png", "imgs/casher/ani_casher_coin2.png"};
/// From the last piece put away until the ticket comes out of the till.
constexpr double kSecondsToPrint = 4;
/// The till's clip of its drawer opening, as its rig names it, which the belt's move precedes.
constexpr const char* kTillOpens = "animation_shouyinji_open";
constexpr double kSecondsToOpen = 1.5;

/// The money laid out on the counter: how much of it is still there and how much is put away, and whether a piece
/// is on its way.
struct Money {
    int onCounter = 0;
    int putAway = 0;
    bool moving = false;
};

// Reads the state of the payment afresh from the pieces themselves. Of five pieces, three
// touchable, one untouchable but visible and one untouchable and hidden, it gives onCounter 3 and
// putAway 1; the fourth is in neither count.
Money moneyOf(CheckoutForm& till) {
    Money money;
    for (const char* panel : {"Panel_Paper", "Panel_Coin"}) {
        for (const auto& child : partIfAny(till, panel)->children()) {
            const auto* piece = dynamic_cast<const Widget*>(child.get());
            if (!piece || piece->tag() < 0 || piece->tag() >= kMoneyKinds) continue;
            // One piece with a running action is enough to set this for the whole counter, whether
            // or not the piece can be touched.
            money.moving = money.moving || piece->hasActions();
            piece->isTouchEnabled() ? ++money.onCounter : money.putAway += !piece->isVisible();
        }
    }
    return money;
}

const Shows<CheckoutForm> tillShows({
    {"the total", "the prices of the goods in the bag, added up",
     [](Robot& robot, CheckoutForm& till) {
         return unlessEqual(partOf<Label>(robot, till, "Label_Price").string(), totalOfBagged(till));
     }},
    {"the money boxes", "in each box, a piece in a slot for every piece of its kind put away",
     [](Robot& robot, CheckoutForm& till) -> Difference {
         // The slots are compared only while the boxes are on show.
         if (!isSeen(partOf(robot, till, "Panel_Box"))) return {};
         const auto put = piecesPutAway(till);
         for (int kind = 0; kind < kMoneyKinds; ++kind) {
             // Kinds count from 0 and the panels from 1, so kind 0 is checked against Panel_Box_1.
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
             // Scanned goods are left to the bag's rule below, and a good in motion is judged once
             // it has come to rest.
             if (good->hasDone || !isStill(*good->image, till)) continue;
             if (!isSeen(*good->image)) return format("hides good %d, which was never scanned", good->itemID);
         }
         return {};
     }},
    {"the goods in the bag", "none of the goods that went into the bag, once there",
     [](Robot&, CheckoutForm& till) -> Difference {
         for (const ItemWidget* good : till.getItems()) {
             if (good->hasDone && isStill(*good->image, till) && isSeen(*good->image))
                 return format("shows good %d on the belt again, though it was scanned", good->itemID);
         }
         return {};
     }},
    {"the money on the counter", "each piece that is not put away, in the picture of its kind",
     [](Robot& robot, CheckoutForm& till) -> Difference {
         for (const char* panel : {"Panel_Paper", "Panel_Coin"}) {
             const Node& counter = partOf(robot, till, panel);
             for (const auto& child : counter.children()) {
                 const auto* piece = dynamic_cast<const ImageView*>(child.get());
                 // An untouchable piece is on its way or already put away, so it no longer has to
                 // show on the counter.
                 if (!piece || !piece->isTouchEnabled() || !isStill(*piece, till)) continue;
                 if (piece->tag() < 0 || piece->tag() >= kMoneyKinds) continue;
                 // Checked only after a piece has been found lying there, so an empty panel may be
                 // hidden without a report.
                 if (!isSeen(counter)) return format("hides the counter's %s, where money lies", panel);
                 if (!isSeen(*piece)) return format("hides a piece of kind %d", piece->tag() + 1);
                 if (piece->picture().name() != kMoneyPictures[piece->tag()])
                     return format("shows a piece of kind %d as %s", piece->tag() + 1, piece->picture().name().c_str());
             }
         }
         return {};
     }},
    {"the pay area", "from when the money is laid out until the last piece is put away, and not before or after",
     [](Robot& robot, CheckoutForm& till) -> Difference {
         const Money money = moneyOf(till);
         // While a piece moves, the counts are between two states, and the pay area may rightly be
         // either shown or hidden.
         if (money.moving) return {};
         const bool shows = isSeen(partOf(robot, till, "Panel_Box_1"));
         if (money.onCounter > 0) return shows ? Difference{} : Difference{"does not show, though money is left"};
         return shows ? Difference{"shows, though no money is on the counter"} : Difference{};
     }},
    {"the scanner's light", "over the belt while the goods are scanned, and no more once the money is laid out",
     [](Robot& robot, CheckoutForm& till) -> Difference {
         const Money money = moneyOf(till);
         // Both counts are zero before the money is laid out, when the light may be on or off.
         // Pieces already put away keep the sum above zero, so the light must stay off after
         // paying too.
         if (money.onCounter + money.putAway == 0) return {};
         return isSeen(partOf(robot, till, "Img_Scanner_Light")) ? Difference{"shows while the customer pays"}
                                                                 : Difference{};
     }},
    {"the till", "shut until the money is laid out, open while it is put away, and shut again once it is",
     [](Robot& robot, CheckoutForm& till) -> Difference {
         const Skeleton* machine = firstOfKind<Skeleton>(partOf(robot, till, "Img_Checker"));
         if (!machine) return {};
         // A piece on its way to the box is no more on the counter, and the drawer shuts after it has landed.
         const Money money = moneyOf(till);
         // Only the opening clip counts as open; the drawer is taken as shut during whatever other
         // clip is playing.
         const bool isOpen = machine->currentAnimation() == kTillOpens;
         if (isOpen == (money.onCounter > 0)) return {};
         return isOpen ? "stands open, though no money is on the counter" : "is shut, though money is on the counter";
     },
     // The belt takes the goods away first.
     kSecondsToOpen},
    {"the ticket", "once the last piece is put away and the till has printed it, until it is handed over",
     [](Robot& robot, CheckoutForm& till) -> Difference {
         const auto& ticket = partOf<Widget>(robot, till, "Img_Ticket");
         const Money money = moneyOf(till);
         const bool handedOver = !ticket.isTouchEnabled();
         // With four pieces away and the fifth in flight, onCounter is already 0 and putAway 4, so
         // only `moving` keeps the ticket from being due too early.
         const bool due = money.putAway > 0 && money.onCounter == 0 && !money.moving && !handedOver;
         // A ticket in motion is neither clearly out nor clearly gone, so it is compared only at
         // rest.
         if (!isStill(ticket, till)) return {};
         return unlessEqual(isSeen(ticket), due);
     },
     // The till closes and prints it first.
     kSecondsToPrint},
});

} // namespace
} // namespace game
