// What the candy counter shows: the bins and their names while the candies are sorted; the order, the shovel and
// the bag while a customer is served.
#include "Classes/Entity/ItemList.h"
#include "Classes/stations/SugarForm.h"
#include "tests/robot/Shows.h"

#include <ranges>

namespace game {
namespace {

constexpr int kBins = 8;
constexpr int kPlacesPerBin = 6;
constexpr int kOrderLines = 3;
/// A bag this full counts as served, whatever is in it.
constexpr int kFullBag = 20;
constexpr auto kClosedBag = "imgs/sugar/ani_sugar_bag_4.png";
constexpr auto kClosedBagFront = "imgs/sugar/ani_sugar_bag_3.png";

Node& binOfKind(const Robot& robot, SugarForm& station, int kind) {
    return partOf(robot, partOf(robot, station, "Panel_Location"), format("Panel_%d", kind));
}

/// Whether the candy lies where it rests, neither carried nor on its way.
bool rests(const ItemWidget& candy, const SugarForm& station) {
    return isStill(*candy.image, station) && candy.image->scale().x == candy.getDefaultScale();
}

bool liesIn(const ItemWidget& candy, const Node& bin) {
    return bin.worldBox().contains(candy.image->worldBox().center());
}

/// The kind whose picture a line of the bubble shows, or 0.
int kindPictured(const ImageView& line) {
    for (const SugarItem* candy : ItemList::getInstance()->getSugarList()) {
        if (candy->SmallIcon == line.picture().name()) return candy->ID;
    }
    return 0;
}

/// How many candies of each kind the customer asked for, by the pictures of the bubble's lines: the order of the
/// day's list whose kinds they are, or nothing for a bubble with no line. None while no order of the list fits.
std::optional<std::map<int, int>> wishedFor(const Robot& robot, const Node& bubble) {
    std::vector<int> kinds;
    for (int line = 1; line <= kOrderLines; ++line) {
        const auto& picture = partOf<ImageView>(robot, bubble, format("Img_Item%d", line));
        if (picture.isVisible()) kinds.push_back(kindPictured(picture));
    }
    if (kinds.empty()) return std::map<int, int>{};
    const ItemList& items = *ItemList::getInstance();
    for (const SugarEvent* event : items.getSugarEventList()) {
        std::vector<std::pair<int, int>> wishes{
            {event->Item1, event->Item1Count}, {event->Item2, event->Item2Count}, {event->Item3, event->Item3Count}};
        // An order leaves out a kind that is for sale nowhere.
        std::erase_if(wishes, [&](const auto& wish) { return !items.getSugarByID(wish.first); });
        std::vector<int> ofEvent;
        ofEvent.reserve(wishes.size());
        for (const auto& wish : wishes) ofEvent.push_back(wish.first);
        if (ofEvent == kinds) return std::map<int, int>(wishes.begin(), wishes.end());
    }
    return {};
}

/// The candies in the bag, of each kind.
std::map<int, int> bagged(SugarForm& station) {
    const Node* bag = partIfAny(station, "Img_Bag");
    std::map<int, int> kinds;
    for (const ItemWidget* candy : station.getItems()) {
        if (candy->image->parent() == bag) ++kinds[candy->itemID];
    }
    return kinds;
}

/// Whether candies poured into the bag are still dropping to their places: the bubble counts them, and the bag
/// closes, once they have landed.
bool isPouring(SugarForm& station) {
    const Node* bag = partIfAny(station, "Img_Bag");
    return std::ranges::any_of(station.getItems(), [&](const ItemWidget* candy) {
        return candy->image->parent() == bag && candy->image->hasActions();
    });
}

int total(const std::map<int, int>& counts) {
    int sum = 0;
    for (const auto& [kind, count] : counts) sum += count;
    return sum;
}

bool isOrderMet(const std::map<int, int>& wished, const std::map<int, int>& inBag) {
    if (total(inBag) >= kFullBag) return true;
    return std::ranges::all_of(
        wished, [&](const auto& wish) { return inBag.contains(wish.first) && inBag.at(wish.first) >= wish.second; });
}

const Shows<SugarForm> candyShows({
    {"the candies", "each candy in a bin, and each one sorted in the bin of its kind",
     [](Robot& robot, SugarForm& station) -> Difference {
         for (const ItemWidget* candy : station.getItems()) {
             if (!rests(*candy, station) || candy->image->parent() == station.seek("Img_Bag")) continue;
             if (candy->image->parent() == station.seek("Img_Shovels")) continue;
             if (!isSeen(*candy->image)) return format("hides candy %d", candy->itemID);
             const bool sorted = robot.window() == WINDOW_ID_SUGAR_SELL || candy->hasDone;
             if (sorted && !liesIn(*candy, binOfKind(robot, station, candy->itemID)))
                 return format("shows candy %d out of its own bin, though it was sorted", candy->itemID);
             const auto inABin = [&](int kind) { return liesIn(*candy, binOfKind(robot, station, kind)); };
             if (!std::ranges::any_of(std::views::iota(1, kBins + 1), inABin))
                 return format("shows candy %d in no bin", candy->itemID);
         }
         return {};
     }},
    {"the bins' names", "the name of every kind on its bin while the candies are sorted, and none while one is sold",
     [](Robot& robot, SugarForm& station) -> Difference {
         Node& names = partOf(robot, station, "Panel_GroupName");
         const bool sorting = robot.window() == WINDOW_ID_SUGAR_SUPPLY;
         if (isSeen(names) != sorting) return unlessEqual(isSeen(names), sorting);
         // The name of the kind in the hand blinks.
         const auto& candies = station.getItems();
         if (!sorting || !std::ranges::all_of(candies, [&](const ItemWidget* c) { return rests(*c, station); }))
             return {};
         for (int kind = 1; kind <= kBins; ++kind) {
             auto* name = names.seek<ImageView>(format("Item_GroupName_%d", kind));
             if (!name) continue;
             if (!isSeen(*name)) return format("hides the name of kind %d", kind);
             // Each name is a label with the kind's picture on the front of its bin.
             const std::string& icon = ItemList::getInstance()->getSugarByID(kind)->SmallIcon;
             const std::string label = "candy_label_" + icon.substr(icon.rfind('/') + 1);
             if (!name->picture().name().ends_with(label))
                 return format("shows %s for kind %d, not %s", name->picture().name().c_str(), kind, label.c_str());
             const Rect bin = binOfKind(robot, station, kind).worldBox();
             const float x = name->worldBox().center().x;
             if (x < bin.left() || x > bin.right()) return format("shows the name of kind %d on another bin", kind);
         }
         return {};
     }},
    {"the notice of a full bin", "only over a bin that holds a candy in each of its places",
     [](Robot& robot, SugarForm& station) -> Difference {
         Node* notice = station.seek("Item_Group_Full");
         if (!notice || !isSeen(*notice)) return {};
         for (int kind = 1; kind <= kBins; ++kind) {
             const Node& bin = binOfKind(robot, station, kind);
             // A candy keeps its place in its bin while a finger holds it, until it is let go in another.
             const auto inBin = std::ranges::count_if(station.getItems(), [&](const ItemWidget* candy) {
                 if (!isHeld(*candy->image)) return liesIn(*candy, bin);
                 return bin.worldBox().contains(candy->image->parent()->convertToWorld(candy->getDefaultPosition()));
             });
             if (inBin == kPlacesPerBin) return {};
         }
         return "shows, though no bin is full";
     }},
    {"the order", "beside each kind asked for, how many of it the bag still lacks, or a tick once it has them",
     [](Robot& robot, SugarForm& station) -> Difference {
         Node* bubble = station.seek("Img_Dialog");
         if (robot.window() != WINDOW_ID_SUGAR_SELL || !bubble || !isSeen(*bubble) || !isStill(*bubble, station) ||
             isPouring(station))
             return {};
         const std::optional<std::map<int, int>> wished = wishedFor(robot, *bubble);
         if (!wished) return "shows an order that nobody asks for";
         const std::map<int, int> inBag = bagged(station);
         for (int line = 1; line <= kOrderLines; ++line) {
             const auto& picture = partOf<ImageView>(robot, *bubble, format("Img_Item%d", line));
             if (!picture.isVisible()) continue;
             const int kind = kindPictured(picture);
             const int lacks = std::max(0, wished->at(kind) - (inBag.contains(kind) ? inBag.at(kind) : 0));
             const auto& number = partOf<Label>(robot, picture, "Lable_Number1");
             const bool ticked = isSeen(partOf(robot, picture, "Img_Ok"));
             if (ticked != (lacks == 0))
                 return format("%s line %d, which lacks %d", ticked ? "ticks" : "does not tick", line, lacks);
             if (isSeen(number) != (lacks > 0))
                 return format("%s the number of line %d", lacks ? "hides" : "shows", line);
             if (lacks > 0 && number.string() != std::to_string(lacks))
                 return format("shows %s on line %d, which lacks %d", number.string().c_str(), line, lacks);
         }
         return {};
     }},
    {"the shovel", "a candy on it for each one scooped out of a bin and not yet poured into the bag",
     [](Robot& robot, SugarForm& station) -> Difference {
         // Each scoop takes a candy out of its bin for good.
         const auto taken = std::ranges::count_if(station.getItems(), &ItemWidget::hasDone);
         const int scooped = static_cast<int>(taken) - total(bagged(station));
         Node* shovel = station.seek("Img_Shovels");
         if (robot.window() != WINDOW_ID_SUGAR_SELL || !shovel || !isStill(*shovel, station)) return {};
         const auto onIt = std::ranges::count_if(station.getItems(), [&](const ItemWidget* candy) {
             return candy->image->parent() == shovel && isSeen(*candy->image);
         });
         return unlessEqual(static_cast<int>(onIt), scooped);
     }},
    {"the bag", "every candy poured in, each on a place of its own, and a closed bag once the order is met",
     [](Robot& robot, SugarForm& station) -> Difference {
         auto* bag = partIfAny<ImageView>(station, "Img_Bag");
         if (robot.window() != WINDOW_ID_SUGAR_SELL || !bag) return {};
         std::set<std::pair<int, int>> places;
         for (const ItemWidget* candy : station.getItems()) {
             if (candy->image->parent() != bag || !isStill(*candy->image, station)) continue;
             if (!isSeen(*candy->image)) return format("hides candy %d, which was poured in", candy->itemID);
             const Vec2 at = candy->image->position();
             if (!places.insert({std::lround(at.x), std::lround(at.y)}).second)
                 return format("shows candy %d on the place of another", candy->itemID);
         }
         Node* bubble = station.seek("Img_Dialog");
         const auto wished = bubble ? wishedFor(robot, *bubble) : std::nullopt;
         // Only a pour closes the bag, the first one if nothing was asked for.
         const std::map<int, int> inBag = bagged(station);
         const bool met = wished && total(inBag) > 0 && isOrderMet(*wished, inBag);
         // The bag closes a moment after the candies that meet the order have landed.
         if (isPouring(station) || station.hasActions()) return {};
         const bool closed = bag->picture().name() == kClosedBag;
         if (closed != (partOf<ImageView>(robot, *bag, "Img_Bag_Mask").picture().name() == kClosedBagFront))
             return closed ? "is closed behind an open front" : "is open behind a closed front";
         if (closed != met)
             return closed ? "is closed, though the order lacks candies" : "is open, though the order is met";
         return {};
     }},
});

} // namespace
} // namespace game
