#include "Classes/stations/SugarForm.h"
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

/// Whether the candy lies on the bin: a candy rests in it on the bin's front.
bool isInside(const Node* candy, const Node* bin) { return bin->worldBox().intersects(candy->worldBox()); }

/// A candy dropped on a bin of another kind, on a way that misses its own, goes back where it lay.
void tryWrongBin(Robot& robot, SugarForm& station, const ItemWidget* candy) {
    const auto other = std::ranges::find_if(station.getItems(), [&](const ItemWidget* item) {
        return item->target != candy->target && !isInside(candy->image, item->target) &&
               !passesOver(robot, candy->image, item->target->worldBox().center(), candy->target,
                           carriedGrowth(*candy));
    });
    if (other == station.getItems().end()) return;
    const Vec2 home = candy->image->position();
    if (!robot.drag(candy->image, (*other)->target->worldBox().center())) return;
    robot.wait(0.3f);
    robot.expect(!candy->hasDone && distance(candy->image->position(), home) < 1,
                 "dragging a candy onto a bin of another kind", "it was taken, or it did not go back where it lay");
}

void sort(Robot& robot, SugarForm& station) {
    const auto& all = station.getItems();
    auto order = robot.inSomeOrder(std::vector<const ItemWidget*>(all.begin(), all.end()));
    // On some seeds one kind goes first, until its bin is full of others as well as its own.
    if (robot.seed % 4 == 1 && !order.empty()) {
        const int first = order.front()->itemID;
        std::ranges::stable_partition(order, [&](const ItemWidget* candy) { return candy->itemID == first; });
    }
    for (const ItemWidget* candy : order) {
        if (candy->image->hasActions() || candy->CheckCollidWithTarget()) continue;
        if (doneItems(station) == 0 && robot.seed % 2) tryWrongBin(robot, station, candy);
        if (doneItems(station) == std::ssize(all) / 2) robot.shot("candy-supply-half");
        if (!robot.drag(candy, [&] { robot.shot("candy-supply"); })) continue;
        const std::string move = format("dragging candy %d onto its bin", candy->itemID);
        if (!candy->hasDone) {
            // Its bin is full of others: the notice says so and the candy goes back.
            robot.shot("candy-bin-full");
            robot.expect(station.find("Item_Group_Full")->isVisible() &&
                             distance(candy->image->position(), candy->getDefaultPosition()) < 1,
                         move, "it was neither taken nor sent back from a full bin");
            continue;
        }
        robot.wait(0.3f);
        robot.expect(!candy->isEnabled(), move, "it can still be dragged");
        robot.expect(isInside(candy->image, candy->target), move, "it does not lie in its bin");
        robot.wait(0.3f);
        robot.expect(isInside(candy->image, candy->target), move, "it did not stay in its bin");
        // The result comes with the last candy in its bin, and not before.
        const bool allSorted = std::ranges::none_of(station.getItems(), [](const ItemWidget* item) {
            return !item->hasDone && !item->CheckCollidWithTarget() && !isInside(item->image, item->target);
        });
        robot.expect(station.isFinished() == allSorted, move,
                     allSorted ? "all bins are sorted, but no result came" : "the result came with candies still out");
        if (allSorted) return;
    }
}

int onShovel(const SugarForm& station, const Widget* shovel) {
    return static_cast<int>(std::ranges::count_if(
        station.getItems(), [&](const ItemWidget* candy) { return candy->image->parent() == shovel; }));
}

int inBag(SugarForm& station) {
    const Node* bag = station.find("Img_Bag");
    return static_cast<int>(std::ranges::count_if(
        station.getItems(), [&](const ItemWidget* candy) { return candy->image->parent() == bag; }));
}

/// What one visit has done so far: the script is called afresh for every move.
struct Visit {
    bool leftOnTable = false;
    bool leftOutOfReach = false;
};

/// A place on the table where the shovel, let go, touches neither the bag nor a bin, and is wholly in the
/// window; the one farthest from the bag.
std::optional<Vec2> spotOnTable(SugarForm& station, Widget* shovel) {
    const Rect window{{}, Director::instance().winSize()};
    const Rect table = station.find("Img_Table")->worldBox().intersection(window);
    const Rect bag = station.find("Img_Bag")->worldBox();
    const Rect scoop = shovel->find("Panel_Shovels")->worldBox(), whole = shovel->worldBox();
    const auto moved = [&](Rect box, Vec2 to) {
        box.origin += to - shovel->worldPosition();
        return box;
    };
    std::optional<Vec2> best;
    for (int i = 1; i < 12; ++i) {
        for (int j = 1; j < 6; ++j) {
            const Vec2 spot = table.origin + table.size.extent() * Vec2{i / 12.f, j / 6.f};
            const Rect at = moved(scoop, spot);
            const bool clear =
                !at.intersects(bag) && std::ranges::none_of(station.getItems(), [&](const ItemWidget* candy) {
                    return at.intersects(candy->target->worldBox());
                });
            const Rect body = moved(whole, spot);
            if (!clear || !window.contains(body.origin) || !window.contains(body.origin + body.size.extent())) continue;
            if (!best || distance(spot, bag.center()) > distance(*best, bag.center())) best = spot;
        }
    }
    return best;
}

/// Nothing left the shovel, nor came onto it.
void expectNothingPoured(Robot& robot, SugarForm& station, const Widget* shovel, int carried, int bagged, int scoops,
                         int pours, const std::string& move) {
    robot.expect(onShovel(station, shovel) == carried && played(robot, "candy_scooped") == scoops, move,
                 format("the shovel holds %d candies, not %d", onShovel(station, shovel), carried));
    robot.expect(inBag(station) == bagged && played(robot, "candy_poured") == pours, move, "it poured");
}

/// Lets the shovel go where it neither scoops nor pours: on the table it stays where it was let go, out of reach
/// it goes home; either way its candies stay on it.
void letGoAside(Robot& robot, SugarForm& station, Widget* shovel, Visit& visit) {
    const int carried = onShovel(station, shovel), bagged = inBag(station);
    const int scoops = played(robot, "candy_scooped");
    const int pours = played(robot, "candy_poured");
    if (!visit.leftOnTable) {
        visit.leftOnTable = true;
        const std::optional<Vec2> spot = spotOnTable(station, shovel);
        robot.require(spot.has_value(), "the table has no room for the shovel beside the bag and the bins");
        if (!robot.drag(shovel, *spot)) return;
        robot.wait(0.6f);
        const std::string move = "letting the shovel go on the table";
        robot.expect(distance(shovel->worldPosition(), *spot) < 1 && !shovel->hasActions(), move,
                     "it did not stay where it was let go");
        return expectNothingPoured(robot, station, shovel, carried, bagged, scoops, pours, move);
    }
    visit.leftOutOfReach = true;
    // Off the bottom of the screen, or up among the menu's buttons.
    const Size window = Director::instance().winSize();
    const Vec2 away{shovel->worldPosition().x, robot.seed % 2 ? -40 : window.height - 50};
    if (!robot.drag(shovel, away)) return;
    robot.wait(0.6f);
    const std::string move =
        robot.seed % 2 ? "letting the shovel go off the screen" : "letting the shovel go on the menu";
    robot.expect(distance(shovel->position(), homeOf(shovel)) < 1 && !shovel->hasActions(), move, "it did not go home");
    expectNothingPoured(robot, station, shovel, carried, bagged, scoops, pours, move);
}

void serve(Robot& robot, SugarForm& station) {
    Widget* shovel = robot.reachable("Img_Shovels");
    if (!shovel || shovel->hasActions()) return;
    if (doneItems(station) == 5) robot.shot("candy-sell");
    const auto& candies = station.getItems();
    const int carried = onShovel(station, shovel), bagged = inBag(station);
    // With candies on it, the shovel is let go where it neither scoops nor pours: once on the table, once out of reach.
    if (auto& visit = memoryOf<Visit>(station, doneItems(station) == 0);
        carried > 0 && carried < SugarForm::kShovelCapacity && !visit.leftOutOfReach)
        return letGoAside(robot, station, shovel, visit);
    for (const ItemWidget* candy : robot.inSomeOrder(std::vector<const ItemWidget*>(candies.begin(), candies.end()))) {
        const auto scooped = std::ranges::count_if(candies, [&](const ItemWidget* other) {
            return other->itemID == candy->itemID && other->image->parent() == shovel;
        });
        if (station.missingInBag(candy->itemID) > scooped) {
            const int chimes = played(robot, "candy_scooped");
            robot.drag(shovel, candy->target->worldBox().center());
            robot.wait(0.5f);
            const std::string move = format("scooping from the bin of candy %d", candy->itemID);
            robot.expect(hasPlayedOnceSince(robot, "candy_scooped", chimes), move, "candy_scooped did not play");
            // The fourth candy sends the shovel to the bag by itself.
            robot.expect(carried + 1 == SugarForm::kShovelCapacity ? shovel->hasActions()
                                                                   : onShovel(station, shovel) == carried + 1,
                         move, "no candy came onto the shovel");
            return;
        }
    }
    robot.drag(shovel, station.find("Img_Bag")->worldBox().center());
    robot.shot("candy-bag", 1.35f);
    robot.waitUntil([&] { return !shovel->hasActions(); });
    robot.expect(inBag(station) == bagged + carried && onShovel(station, shovel) == 0,
                 "pouring the shovel into the bag",
                 format("%d of its %d candies are in the bag", inBag(station) - bagged, carried));
}

const Script<SugarForm> script([](Robot& robot, SugarForm& station) {
    station.mode == MODE_SELL ? serve(robot, station) : sort(robot, station);
});

} // namespace
} // namespace game
