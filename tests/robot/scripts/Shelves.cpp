// The goods and the fruit: whatever has a target and is still wanted goes there. On the way, the first piece of a
// task goes astray once, and in each wave an unwanted kind is touched and a kind already in the basket offered again.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Player.h"
#include "Classes/GUI/Item/ItemKinds.h"
#include "Classes/stations/ShelfStationForm.h"
#include "tests/robot/Shows.h"
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

using Items = std::vector<const ItemWidget*>;

// Goods and fruit share one form class, so the window's ID decides which records, pictures and
// list rules apply in the checks below.
bool isProduce(const ShelfStationForm& station) { return station.getWindowID() == WINDOW_ID_VEGATABLE_SUPPLY; }

/// The item whose picture is `image`, or null.
const ItemWidget* itemOf(const ShelfStationForm& station, const Node* image) {
    // Compares node identity, not pictures, so two items with the same picture are never confused.
    // Callers pass an item's target: a match means the target is another item's place on the
    // shelf, while null means something else, such as the basket, a spot on the belt or no target.
    for (const ItemWidget* item : station.getItems()) {
        if (item->image.get() == image) return item;
    }
    return nullptr;
}

/// Whether a shelf item shows the picture of its goods, or of its fresh piece, where it rests.
bool isStocked(const ItemWidget& item) {
    // Goods and fresh pieces keep their picture names in different records, so both casts are
    // tried. An item that is neither, or that has no record yet, counts as not stocked.
    const auto* goods = dynamic_cast<const GoodsWidget*>(&item);
    const auto* piece = dynamic_cast<const VegatableWidget*>(&item);
    const std::string& shown = item.image->picture().name();
    const bool inStock = goods ? goods->record && shown == goods->record->BigIcon
                               : piece && piece->record && shown == piece->record->GoodIcon;
    // An image with actions running may be away from its place for a moment, so the position is
    // asked for only when it rests. The picture and the visibility must be right in either case.
    return inStock && item.image->isVisible() && (item.image->hasActions() || isHome(item));
}

/// What was done stays done: every place filled again is full, every rotten piece is off its shelf,
/// and the basket holds one piece for each delivery of this wave.
void checkWhatLanded(Robot& robot, ShelfStationForm& station, Node* basket) {
    // Runs at the start of each turn of the script, before a new move, so it looks at the results
    // of earlier moves after they have had time to settle.
    int delivered = 0;
    for (const ItemWidget* item : station.getItems()) {
        if (!item->hasDone) continue;
        const auto* piece = dynamic_cast<const VegatableWidget*>(item);
        // When supplying there is no basket. Without the null test, a done item without a target
        // would equal the null basket and be counted as a delivery.
        if (basket && item->target == basket) {
            ++delivered;
            robot.expect(!item->image->isVisible(), "a delivery", "a piece in the basket is on its shelf again");
        } else if (const ItemWidget* place = itemOf(station, item->target); place && place->hasDone) {
            robot.expect(isStocked(*place), "a refill", "a place that was filled again is empty or moved");
        } else if (piece && piece->getItemPattern() == VegatableWidget::Rotten) {
            // The opposite of the rule for a filled place: that one must be visible with its
            // stocked picture, while a done piece that still counts as Rotten must be hidden.
            robot.expect(!item->image->isVisible(), "a rotten piece", "it is back on its shelf");
        }
    }
    if (basket) {
        // The count must match exactly, so a piece too many fails as well as one lost: with two
        // done items aimed at the basket, the panel must hold two children. The signed size
        // compares cleanly with the int.
        const auto inBasket = std::ssize(basket->find("Panel_Basket")->children());
        robot.expect(inBasket == delivered, "a delivery",
                     format("the basket holds %zd pieces for %d deliveries", inBasket, delivered));
    }
}

/// Into the basket: off the shelf, one more in the basket, on the customer's list.
void checkDelivery(Robot& robot, ShelfStationForm& station, const ItemWidget& item, Node* basket) {
    const std::string move = format("the delivery of %d", item.itemID);
    Node* contents = basket->find("Panel_Basket");
    // These hold as soon as the drag returns, so they are checked at once; the flight and the list
    // take longer and are waited for below. The panel must have a child here, because its last one
    // is read next.
    robot.expect(item.hasDone && !item.image->isVisible() && !contents->children().empty(), move,
                 "it did not go into the basket");
    // Lines on the list count from 1 and node indexes from 0, so the item with index 2 is ticked
    // off on Img_Tools_Item_3.
    Node* board = station.find(format("Img_Tools_Item_%d", item.nodeIndex() + 1));
    // Fruit gets a visible Img_Ok on its line, while a good's line changes its own picture to the
    // small icon. An ID without a goods record counts as not ticked.
    const auto isTicked = [&] {
        if (isProduce(station)) return board->find("Img_Ok")->isVisible();
        const auto& picture = robot.as<ImageView>(board, move);
        const GoodsItem* goods = ItemList::getInstance()->getGoodsByID(item.itemID);
        return goods && picture.picture().name() == goods->SmallIcon;
    };
    // The last child is taken as the piece just delivered. It is picked once, before the wait, so
    // that the same node is followed until it lands.
    const Node* arrived = contents->children().back().get();
    // The Img_Dot_ children of the basket mark where pieces come to rest, all but Img_Dot_0. Any
    // of these dots will do; which one the piece chooses is not checked.
    const auto hasArrived = [&] {
        return std::ranges::any_of(basket->children(), [&](const auto& dot) {
            return dot->name().starts_with("Img_Dot_") && dot->name() != "Img_Dot_0" &&
                   standsAt(arrived, dot->position());
        });
    };
    expectSoon(
        robot, [&] { return hasArrived() && isTicked(); }, move, "the list does not show it in the basket");
}

/// Back on its shelf, or onto the belt: the place it was dragged to shows it.
void checkSupply(Robot& robot, ShelfStationForm& station, const ItemWidget& item) {
    const std::string move = format("putting %d in its place", item.itemID);
    if (const ItemWidget* place = itemOf(station, item.target)) {
        // The dragged image disappears and the place itself takes over the stocked picture, so
        // both items must be done and only the place visible.
        return expectSoon(
            robot, [&] { return item.hasDone && !item.image->isVisible() && place->hasDone && isStocked(*place); },
            move, "its place on the shelf does not show it");
    }
    // A rotten piece leaves its shelf, and a copy of it rides to its place on the belt.
    robot.expect(item.hasDone && !item.image->isVisible(), move, "it is still on its shelf");
    const Node* placeOnBelt = item.target;
    expectSoon(
        robot,
        [&] {
            // The copy is not known by name, so it is looked for by position among the target's
            // siblings. The target itself is left out, since it stands at its own position and
            // would make the check pass without any copy.
            return std::ranges::any_of(placeOnBelt->parent()->children(), [&](const auto& other) {
                return other.get() != placeOnBelt && other->isVisible() &&
                       standsAt(other.get(), placeOnBelt->position());
            });
        },
        move, "it is not on the belt");
}

/// An unwanted kind makes the customer say so; a second piece of a delivered kind stays out of the basket.
void refuseWrongPieces(Robot& robot, ShelfStationForm& station, Node* basket) {
    // The number of done items chooses the test: with none done an unwanted kind is touched, with
    // one done a delivered kind is offered again, and after that nothing is tried. Where no
    // suitable piece can be reached, the test is skipped without a complaint.
    const auto& items = station.getItems();
    const auto isDelivered = [&](const ItemWidget* item) {
        return std::ranges::any_of(items, [&](const ItemWidget* other) {
            return other->hasDone && other->target == basket && other->itemID == item->itemID;
        });
    };
    if (doneItems(station) == 0) {
        const auto unwanted = std::ranges::find_if(items, [&](const ItemWidget* item) {
            return !item->target && item->isEnabled() && robot.reach(item->image);
        });
        if (unwanted == items.end()) return;
        // Reads the game's data: the animal of the customer, whose line it is.
        const std::string voice = Player::getInstance()->servedRole()->Name + "_wrong";
        // Counted before the tap, so that the same line spoken earlier does not pass for an answer
        // to this one.
        const int before = played(robot, voice);
        if (!robot.tap((*unwanted)->image)) return;
        robot.expect(hasPlayedSince(robot, voice, before) && isHome(**unwanted), "touching a kind nobody asked for",
                     "the customer did not say no, or it did not go back");
    } else if (doneItems(station) == 1) {
        // Looks for a different piece of the kind already in the basket: not done itself, aimed at
        // the basket, and sharing its itemID with a done one.
        const auto again = std::ranges::find_if(items, [&](const ItemWidget* item) {
            return !item->hasDone && item->target == basket && isDelivered(item) && robot.reach(item->image);
        });
        if (again == items.end()) return;
        const auto inBasket = basket->find("Panel_Basket")->children().size();
        if (!robot.drag(*again)) return;
        // Refusal means three things together: the piece is not marked done, it is back home, and
        // the basket holds as many pieces as before the drag.
        robot.expect(!(*again)->hasDone && isHome(**again) &&
                         basket->find("Panel_Basket")->children().size() == inBasket,
                     "a second piece of a delivered kind", "the basket took it");
    }
}

/// A piece dropped on the basket flies into it before the list ticks it off.
constexpr double kSecondsToLand = 2;

/// The kinds delivered into the basket in this wave.
std::multiset<int> deliveredKinds(const ShelfStationForm& station, const Node* basket) {
    // A multiset, because its size is compared with the number of pieces in the basket: two
    // deliveries of kind 7 must count as two, where a set would hold one.
    std::multiset<int> kinds;
    for (const ItemWidget* item : station.getItems()) {
        if (item->hasDone && item->target == basket) kinds.insert(item->itemID);
    }
    return kinds;
}

// Each entry names a part of the screen, says in words what belongs there, and compares the two.
// An empty Difference means they agree; a text tells what is wrong. Many entries pass over nodes
// that are not still, since a picture caught in mid-move proves nothing.
const Shows<ShelfStationForm> shelfShows({
    {"the places filled again", "the goods' picture, or the fresh piece's, on every place that was filled",
     [](Robot&, ShelfStationForm& station) -> Difference {
         for (const ItemWidget* item : station.getItems()) {
             const ItemWidget* place = item->hasDone ? itemOf(station, item->target) : nullptr;
             // A place that moves or is held is left for a later look; only one at rest can be
             // called empty or out of place.
             if (place && place->hasDone && isStill(*place->image, station) && !isHeld(*place->image) &&
                 !isStocked(*place))
                 return format("shows place %d empty or moved, though it was filled", place->itemID);
         }
         return {};
     }},
    {"the basket", "one piece for each delivery of this wave, and none of them on its shelf",
     [](Robot& robot, ShelfStationForm& station) -> Difference {
         Node* basket = station.mode == MODE_SELL ? station.seek("Img_Basket_1") : nullptr;
         if (!basket || !isStill(*basket, station)) return {};
         const std::multiset<int> delivered = deliveredKinds(station, basket);
         for (const ItemWidget* item : station.getItems()) {
             if (item->hasDone && item->target == basket && isSeen(*item->image))
                 return format("shows piece %d on its shelf, though it went into the basket", item->itemID);
         }
         // The loop above looks at the shelves and this at the basket, so a piece shown in both or
         // in neither is noticed.
         return unlessEqual(partOf(robot, *basket, "Panel_Basket").children().size(), delivered.size());
     }},
    {"the customer's list", "a tick, or the good's own picture, beside each kind delivered, and beside no other",
     [](Robot& robot, ShelfStationForm& station) -> Difference {
         Node* basket = station.mode == MODE_SELL ? station.seek("Img_Basket_1") : nullptr;
         if (!basket || station.seek("thought")) return {};
         const std::multiset<int> delivered = deliveredKinds(station, basket);
         const ItemList& items = *ItemList::getInstance();
         // Lines are numbered from 1 without a gap: the first number that finds no slot ends the
         // loop. Hidden lines are passed over, not taken for the end.
         for (int line = 1;; ++line) {
             auto* slot = station.seek<ImageView>(format("Img_Tools_Item_%d", line));
             if (!slot) return {};
             if (!isSeen(*slot)) continue;
             if (isProduce(station)) {
                 // The list shows the kinds wished for; a tick beside one delivered.
                 const auto wished = std::ranges::find_if(delivered, [&](int id) {
                     return items.getVegatableByID(id) && items.getVegatableByID(id)->Icon == slot->picture().name();
                 });
                 const bool ticked = isSeen(partOf(robot, *slot, "Img_Ok"));
                 // Checked both ways. If only kind 4 was delivered, the line with its icon must be
                 // ticked, and a tick on any other line is reported too.
                 if (ticked != (wished != delivered.end()))
                     return format("%s line %d", ticked ? "ticks" : "does not tick", line);
             } else {
                 // A line shows its good's small picture once delivered.
                 const bool shows = std::ranges::any_of(delivered, [&](int id) {
                     return items.getGoodsByID(id) && items.getGoodsByID(id)->SmallIcon == slot->picture().name();
                 });
                 // A blank line is accepted here whatever was delivered; this entry catches
                 // pictures that appear without a delivery. That a delivered good does get its
                 // picture is waited for in checkDelivery.
                 const bool isBlank = slot->picture().name() == "ui_vegatable_item_mask.png";
                 if (!shows && !isBlank) return format("shows line %d delivered, though nothing of it was", line);
             }
         }
     },
     kSecondsToLand},
    {"the places to fill",
     "before opening, an empty place for every good still on the belt; among the fresh, each "
     "piece still rotten until it goes onto the belt, and then a gap until a fresh one fills it",
     [](Robot&, ShelfStationForm& station) -> Difference {
         if (station.mode == MODE_SELL) return {};
         const auto& items = station.getItems();
         // Once the rotten pieces are on the belt, it brings the fresh ones, which may then be taken.
         const bool bringsFresh = std::ranges::any_of(items, [&](const ItemWidget* refill) {
             // A refill is an item whose target is another item's image. One that is enabled or
             // already done shows that the fresh pieces have come, which changes what an unfilled
             // place must look like.
             return itemOf(station, refill->target) && (refill->isEnabled() || refill->hasDone);
         });
         for (const ItemWidget* refill : items) {
             const ItemWidget* place = itemOf(station, refill->target);
             // Done places are left out: a filled one is compared by the first entry, and a rotten
             // piece taken to the belt has nothing to show here.
             if (!place || place->hasDone || !isStill(*place->image, station)) continue;
             if (const auto* goods = dynamic_cast<const GoodsWidget*>(place); goods && goods->record) {
                 if (!isSeen(*place->image) || place->image->picture().name() != goods->record->Shaddow)
                     return format("does not show place %d empty, though its good is on the belt", place->itemID);
             } else if (const auto* piece = dynamic_cast<const VegatableWidget*>(place); piece && piece->record) {
                 // Before the fresh pieces come, an undone place must show its rotten piece with
                 // the BadIcon. Once they have come, the same place must show nothing until it is
                 // filled.
                 const bool rotten = !bringsFresh && !place->hasDone;
                 if (isSeen(*place->image) != rotten)
                     return format("%s piece %d on its shelf", rotten ? "hides the rotten" : "shows a", place->itemID);
                 if (rotten && place->image->picture().name() != piece->record->BadIcon)
                     return format("shows piece %d fresh, though it is rotten", place->itemID);
             }
         }
         return {};
     }},
    {"the belt", "before opening, every good or fresh piece that has not yet been put in its place",
     [](Robot&, ShelfStationForm& station) -> Difference {
         if (station.mode == MODE_SELL) return {};
         for (const ItemWidget* refill : station.getItems()) {
             // Only refills still to be placed belong on the belt. A done one has handed its
             // picture over to its place, and one in motion is judged when it stops.
             if (!itemOf(station, refill->target) || refill->hasDone || !isStill(*refill->image, station)) continue;
             if (!isSeen(*refill->image))
                 return format("hides piece %d, which is still to be put away", refill->itemID);
         }
         return {};
     }},
    {"the shelves", "for a customer, every piece that has not gone into the basket in this wave, on its shelf",
     [](Robot&, ShelfStationForm& station) -> Difference {
         if (station.mode != MODE_SELL) return {};
         for (const ItemWidget* item : station.getItems()) {
             // A piece away from home may be on its way with the child's finger, so this entry
             // judges the picture of pieces at rest on their own spot.
             if (item->hasDone || !isStill(*item->image, station) || !isHome(*item)) continue;
             if (!isStocked(*item)) return format("does not show piece %d on its shelf", item->itemID);
         }
         return {};
     }},
    {"the wishes on the customer's list", "for fruit, the picture of a kind that the customer asks for on each line",
     [](Robot&, ShelfStationForm& station) -> Difference {
         Node* basket = station.mode == MODE_SELL ? station.seek("Img_Basket_1") : nullptr;
         if (!basket || !isProduce(station)) return {};
         const ItemList& items = *ItemList::getInstance();
         std::set<std::string> wished;
         // Done pieces keep the basket as their target, so a kind stays wished for after its
         // delivery and its line is not reported.
         for (const ItemWidget* item : station.getItems()) {
             if (item->target == basket && items.getVegatableByID(item->itemID))
                 wished.insert(items.getVegatableByID(item->itemID)->Icon);
         }
         for (int line = 1;; ++line) {
             auto* slot = station.seek<ImageView>(format("Img_Tools_Item_%d", line));
             if (!slot) return {};
             // A line without a picture is allowed, as there may be fewer wishes than lines.
             if (isSeen(*slot) && !slot->picture().name().empty() && !wished.contains(slot->picture().name()))
                 return format("shows line %d as %s, which nobody asked for", line, slot->picture().name().c_str());
         }
     }},
});

// Each run makes at most one move that counts and then returns, so the state is read afresh before
// the next. Pieces that cannot be dragged are passed over for the next candidate.
const Script<ShelfStationForm> script([](Robot& robot, ShelfStationForm& station) {
    // Holds a reference to the form for the whole run, as the moves below let the game go on while
    // the station is still in use.
    const RefPtr<Node> screen = &station;
    const bool sells = station.mode == MODE_SELL;
    Node* basket = sells ? station.seek("Img_Basket_1") : nullptr;
    const std::string name = format("%s-%s", isProduce(station) ? "produce" : "goods", sells ? "sell" : "supply");
    checkWhatLanded(robot, station, basket);
    if (station.seek("thought")) return robot.shot("goods-order", 0.5f);

    const auto& items = station.getItems();
    // Comes before the real delivery, because it depends on the count of done items being 0 or 1,
    // and the loop below raises that count.
    if (sells) refuseWrongPieces(robot, station, basket);
    // Works on a copy, so that the changed order does not touch the station's own list.
    for (const ItemWidget* item : robot.inSomeOrder(Items(items.begin(), items.end()))) {
        const auto isDelivered = [&](const ItemWidget* other) {
            return other->hasDone && other->target == basket && other->itemID == item->itemID;
        };
        // The test on sells must come first: when supplying, basket is null, and isDelivered would
        // match done items that have no target.
        if (item->hasDone || (sells && std::ranges::any_of(items, isDelivered))) continue;
        // A basket still on its way in would not be where the piece is dropped.
        if (!item->target || item->target->hasActions() || !robot.reach(item->image)) continue;
        // The first piece of each task goes astray once.
        static NodeSet strayed;
        // The set outlives a single run, so a piece that has gone astray is dragged properly next
        // time. The count is tested before the insertion, which keeps later pieces out of the set.
        // If dropAmiss returns false, the piece goes on to the normal drag below.
        if (doneItems(station) == 0 && strayed.insert(*item) &&
            dropAmiss(robot, *item, "a piece let go away from its place")) {
            return;
        }
        // Read before the drag, which may raise the count. The picture is thus taken from the
        // second piece on, when the station already shows some progress.
        const bool isUnderWay = doneItems(station) > 0;
        // The fresh pieces come once the rotten ones are on the belt.
        const bool isRestocking = isProduce(station) && !sells && itemOf(station, item->target);
        const std::string shot = isRestocking ? "produce-restock" : name;
        // The picture is taken from within the drag, while the piece is under way. A drag that
        // fails leaves nothing to check, so the next piece is tried.
        if (!robot.drag(item, [&] { isUnderWay ? robot.shot(shot) : void(); })) continue;
        sells ? checkDelivery(robot, station, *item, basket) : checkSupply(robot, station, *item);
        return robot.wait(0.6f);
    }
});

} // namespace
} // namespace game
