// What the drink machine shows: the tray's tools and their ticks while it is washed; the money, the prices and the
// drink that comes out while a customer buys.
#include "Classes/Entity/ItemList.h"
#include "Classes/stations/DrinkForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"
#include "tests/robot/shows/PerScreen.h"

namespace game {
namespace {

constexpr int kTools = 3;
constexpr int kSlots = 9;
constexpr float kHundredths = 100;

std::string money(int hundredths) { return format("%0.2f", static_cast<float>(hundredths) / kHundredths); }
int hundredthsOf(float price) { return static_cast<int>(std::lround(price * kHundredths)); }

/// The worth of a coin by its picture, held or not; 0 for another picture.
int worthOf(const Node& node) {
    const auto* coin = dynamic_cast<const ImageView*>(&node);
    if (!coin) return 0;
    constexpr std::pair<const char*, int> kWorths[] = {{"ani_drink_coin_1.png", 100}, {"ani_drink_coin_2.png", 100},
                                                       {"ani_drink_coin_3.png", 10},  {"ani_drink_coin_4.png", 10},
                                                       {"ani_drink_coin_5.png", 50},  {"ani_drink_coin_6.png", 50}};
    for (const auto& [picture, worth] : kWorths) {
        if (coin->picture().name() == picture) return worth;
    }
    return 0;
}

const DrinkItem* drinkPictured(const std::string& picture) {
    for (const DrinkItem* drink : ItemList::getInstance()->getDrinkList()) {
        if (drink->BigIcon == picture) return drink;
    }
    return nullptr;
}

/// The tools put away since the machine came: each one with a shower of stars over the machine.
struct Wash {
    NodeSet cheers;
    int done = 0;
};

int toolsDone(DrinkForm& station) {
    auto& wash = memoryOf<Wash>(station);
    for (const auto& child : station.children()) {
        if (dynamic_cast<const ParticleSystem*>(child.get()) && wash.cheers.insert(*child)) ++wash.done;
    }
    return wash.done;
}

/// What went into the machine and came out of it since it came, as the robot saw it at each glance.
struct Till {
    NodeSet coinsDropped;
    NodeSet drinksOut;
    int paid = 0;
    int spent = 0;
};

/// The money paid in less the drinks bought: each coin once it has gone down the slot, each drink as it comes out
/// for the price of the one asked for, which the bubble shows until it is handed over.
int moneyInMachine(DrinkForm& station) {
    auto& till = memoryOf<Till>(station);
    Node* machine = station.seek("Img_Drink_Machine");
    // A coin counts once it has gone down the slot, and not while it is on its way there.
    int onTheWay = 0;
    for (const auto& child : machine->children()) {
        const int worth = worthOf(*child);
        if (worth && till.coinsDropped.insert(*child)) till.paid += worth;
        onTheWay += worth;
    }
    Node* bubble = station.seek("Panel_Hero")->childByName("Image_Dialog");
    if (auto* drink = station.seek<ImageView>("Img_Bought_Drink"); drink && bubble && till.drinksOut.insert(*drink)) {
        const auto* wanted = bubble->seek<ImageView>("Image_Item");
        if (const DrinkItem* record = wanted ? drinkPictured(wanted->picture().name()) : nullptr)
            till.spent += hundredthsOf(record->Price);
    }
    return till.paid - onTheWay - till.spent;
}

/// Which of the cleaning's tools a finger has held at one visit to the machine.
struct ToolsHeld {
    bool spray = false;
    bool brush = false;
};

const Shows<DrinkForm> drinkShows({
    {"the water and the foam",
     "no drop before the spray is taken up, no bubble before the brush, and none of either "
     "once the machine is clean",
     [](Robot& robot, DrinkForm& station) -> Difference {
         if (robot.window() != WINDOW_ID_DRINK_SUPPLY) return {};
         auto& held = memoryPer<ToolsHeld>(station);
         Node& tray = partOf(robot, station, "Img_Tray");
         // A tool taken up and put down between two glances was taken all the same.
         const auto taken = [&](const char* name) {
             const Node& tool = partOf(robot, tray, name);
             return isHeld(tool) || robot.ledger().hasTouched(tool);
         };
         held.spray = held.spray || taken("Img_Prop_1");
         held.brush = held.brush || taken("Img_Prop_2");
         for (const auto& [panel, mayShow, what] :
              {std::tuple{"Panel_Water", held.spray, "a drop"}, std::tuple{"Panel_Bubble", held.brush, "a bubble"}}) {
             for (const auto& mark : partOf(robot, station, panel).children()) {
                 if (!isSeen(*mark) || !isStill(*mark, station)) continue;
                 if (!mayShow) return format("shows %s before its tool was taken up", what);
                 if (station.isFinished()) return format("shows %s on the clean machine", what);
             }
         }
         return {};
     }},
    {"the tools on the tray",
     "the tool whose turn it is, a tick in the place of each one put away, and the shape of "
     "each one still to come",
     [](Robot& robot, DrinkForm& station) -> Difference {
         const int done = toolsDone(station);
         Node& tray = partOf(robot, station, "Img_Tray");
         if (robot.window() != WINDOW_ID_DRINK_SUPPLY || !isSeen(tray) || !isStill(tray, station)) return {};
         for (int tool = 1; tool <= kTools; ++tool) {
             const bool current = tool == done + 1;
             if (isSeen(partOf(robot, tray, format("Img_Done_%d", tool))) != (tool <= done))
                 return format("%s a tick for tool %d, with %d put away", tool <= done ? "lacks" : "shows", tool, done);
             if (isSeen(partOf(robot, tray, format("Img_Wait_%d", tool))) == current)
                 return format("%s the shape of tool %d, with %d put away", current ? "shows" : "lacks", tool, done);
             // A tool in the hand shows its picture of being in use instead.
             if (partOf(robot, tray, format("Img_Prop_%d", tool)).isShown() != current)
                 return format("%s tool %d, with %d put away", current ? "lacks" : "shows", tool, done);
         }
         return {};
     }},
    {"the tool in the hand", "its picture at work, and not its own, while a finger holds it; else its own alone",
     [](Robot& robot, DrinkForm& station) -> Difference {
         Node& tray = partOf(robot, station, "Img_Tray");
         for (int tool = 1; tool <= kTools; ++tool) {
             Node& prop = partOf(robot, tray, format("Img_Prop_%d", tool));
             if (!prop.isShown()) continue;
             const bool held = isHeld(prop);
             const bool atWork = isSeen(partOf(robot, prop, "Img_Prop_Animation"));
             // Its own picture is faded out in the hand: hiding it would end the finger's gesture.
             const bool own = prop.opacity() > 0;
             if (atWork != held || own == held)
                 return format("shows tool %d %s while it is %s", tool,
                               atWork && own ? "at work and at rest"
                               : atWork      ? "at work"
                               : own         ? "at rest"
                                             : "not at all",
                               held ? "held" : "not held");
         }
         return {};
     }},
    {"the coins on the tray", "each coin in its picture of being held while a finger holds it, and else in its own",
     [](Robot& robot, DrinkForm& station) -> Difference {
         for (const auto& child : partOf(robot, station, "Img_Tray").children()) {
             const auto* coin = dynamic_cast<const ImageView*>(child.get());
             if (!coin || !worthOf(*coin)) continue;
             // The pictures of each kind come in pairs: its own, then held.
             int number = 0;
             std::sscanf(coin->picture().name().c_str(), "ani_drink_coin_%d.png", &number);
             const bool held = isHeld(*coin);
             if ((number % 2 == 0) != held)
                 return format("shows a coin %s while it is %s", held ? "at rest" : "held", held ? "held" : "not");
         }
         return {};
     }},
    {"the money", "the coins dropped into the slot, less the prices of the drinks asked for and bought",
     [](Robot& robot, DrinkForm& station) -> Difference {
         const int held = moneyInMachine(station);
         auto& display = partOf<Label>(robot, station, "Label_Coin");
         // It blinks when a drink is asked for with too little money.
         if (!isSeen(display) || !isStill(display, station)) return {};
         return unlessEqual(display.string(), money(held));
     }},
    {"the prices", "under each drink, the price of that drink",
     [](Robot& robot, DrinkForm& station) -> Difference {
         for (int slot = 1; slot <= kSlots; ++slot) {
             const auto& picture = partOf<ImageView>(robot, station, format("Img_Drink_%d", slot));
             const DrinkItem* drink = drinkPictured(picture.picture().name());
             if (!drink) continue;
             const auto& price =
                 partOf<Label>(robot, partOf(robot, station, format("Img_PriceBg_%d", slot)), "Label_Price");
             if (price.string() != money(hundredthsOf(drink->Price)))
                 return format("shows %s under drink %d, not %s", price.string().c_str(), drink->ID,
                               money(hundredthsOf(drink->Price)).c_str());
         }
         return {};
     }},
    {"the buttons", "lit under each drink that the money in the machine pays for, and dimmed under the others",
     [](Robot& robot, DrinkForm& station) -> Difference {
         const int held = moneyInMachine(station);
         for (int slot = 1; slot <= kSlots; ++slot) {
             const auto& picture = partOf<ImageView>(robot, station, format("Img_Drink_%d", slot));
             const DrinkItem* drink = drinkPictured(picture.picture().name());
             if (!drink) continue;
             // A button is lit just when it takes touches, and a lit one cannot be told apart by reading the node.
             const bool lit = partOf<Widget>(robot, station, format("Btn_Item_%d", slot)).isTouchEnabled();
             if (lit != (held >= hundredthsOf(drink->Price)))
                 return format("%s the button of drink %d, with %s in the machine", lit ? "lights" : "dims", drink->ID,
                               money(held).c_str());
         }
         return {};
     }},
    {"the drink that came out", "the drink that the customer asked for",
     [](Robot& robot, DrinkForm& station) -> Difference {
         const auto* drink = station.seek<ImageView>("Img_Bought_Drink");
         Node* bubble = partOf(robot, station, "Panel_Hero").childByName("Image_Dialog");
         if (!drink || !bubble || !isSeen(*drink)) return {};
         return unlessEqual(drink->picture().name(), partOf<ImageView>(robot, *bubble, "Image_Item").picture().name());
     }},
});

} // namespace
} // namespace game
