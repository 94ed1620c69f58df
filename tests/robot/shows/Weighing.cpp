// What the scale shows: the weight, the buttons, the ticket, the scan codes and the basket.
#include "Classes/Entity/ItemList.h"
#include "Classes/GUI/Item/ItemKinds.h"
#include "Classes/stations/WeightForm.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

constexpr int kButtons = 8;

/// The tickets printed and stuck on since the customer came, by their sounds.
struct Tickets {
    bool counting = false;
    int printedBefore = 0;
    int stuckBefore = 0;
};

std::pair<int, int> printedAndStuck(const Robot& robot, const WeightForm& scale) {
    Tickets& tickets = memoryOf<Tickets>(scale);
    const int printed = robot.sounds->timesPlayed(SOUND_TICKET_PRINTED);
    const int stuck = robot.sounds->timesPlayed(SOUND_TICKET_STICKS);
    if (!tickets.counting) tickets = {true, printed, stuck};
    return {printed - tickets.printedBefore, stuck - tickets.stuckBefore};
}

const WeightItem* recordOf(int id) {
    for (const WeightItem* record : ItemList::getInstance()->getWeightList()) {
        if (record->ID == id) return record;
    }
    return nullptr;
}

const Shows<WeightForm> scaleShows({
    {"the weight", "the weight of the piece that lies on the scale, and 00.00 while none has landed there",
     [](Robot& robot, WeightForm& scale) -> Difference {
         auto& display = partOf<Label>(robot, scale, "Label_Weight");
         // It blinks as a piece lands.
         if (!isSeen(display) || !isStill(display, scale)) return {};
         const auto& pieces = scale.getItems();
         if (pieces.empty()) return unlessEqual(display.string(), std::string("00.00"));
         const ItemWidget* piece = pieces.back();
         if (piece->hasDone) return {}; // The next piece comes in a moment.
         if (piece->image->hasActions()) return unlessEqual(display.string(), std::string("00.00"));
         const WeightItem* record = recordOf(piece->itemID);
         return record ? unlessEqual(display.string(), format("%05.2f", record->KG)) : Difference{};
     }},
    {"the buttons", "the picture of each piece that the scale weighs, one to a button, and no more buttons",
     [](Robot& robot, WeightForm& scale) -> Difference {
         const auto records = ItemList::getInstance()->getWeightList();
         Node& buttons = partOf(robot, scale, "Panel_Buttons");
         for (int number = 1; number <= kButtons; ++number) {
             Node& button = partOf(robot, buttons, format("Btn_Item_%d", number));
             const bool used = number <= std::ssize(records);
             if (isSeen(button) != used) return format("%s button %d", used ? "hides" : "shows", number);
             if (!used) continue;
             const auto& icon = partOf<ImageView>(robot, button, "Img_Item_Icon").picture().name();
             if (icon != records[number - 1]->SmallIcon)
                 return format("shows %s on button %d, not %s", icon.c_str(), number,
                               records[number - 1]->SmallIcon.c_str());
         }
         return {};
     }},
    {"the ticket", "a ticket out of the printer from each right button until it is stuck on, and none otherwise",
     [](Robot& robot, WeightForm& scale) -> Difference {
         const auto [printed, stuck] = printedAndStuck(robot, scale);
         Node& ticket = partOf(robot, scale, "Img_Ticket_Ticket");
         if (isSeen(ticket) && printed <= stuck) return "shows, though every ticket printed is stuck on";
         // It comes out of the printer a while after the button.
         if (!isSeen(ticket) && printed > stuck && isStill(partOf(robot, scale, "Img_Ticket"), scale))
             return "does not show, though one was printed and not stuck on";
         return {};
     }},
    {"the scan codes", "a scan code on each piece whose ticket was stuck on, and none on the piece still to get one",
     [](Robot& robot, WeightForm& scale) -> Difference {
         const int stuck = printedAndStuck(robot, scale).second;
         int number = 0;
         for (const ItemWidget* piece : scale.getItems()) {
             ++number;
             if (!isSeen(*piece->image)) continue;
             const bool shows = isSeen(partOf(robot, *piece->image, "Item_ScanCode"));
             if (shows != (number <= stuck))
                 return format("%s on piece %d, with %d tickets stuck on", shows ? "shows" : "lacks", number, stuck);
         }
         return {};
     }},
    {"the basket", "each piece put in, on a place of its own, in the order they came",
     [](Robot& robot, WeightForm& scale) -> Difference {
         Node& basket = partOf(robot, scale, "Img_Basket");
         int number = 0;
         for (const ItemWidget* piece : scale.getItems()) {
             if (!piece->hasDone) continue;
             ++number;
             const Node* picture = piece->image;
             if (picture->parent() != &basket || !isSeen(*picture)) return format("lacks piece %d", number);
             if (isStill(*picture, scale) &&
                 distance(picture->position(), partOf(robot, basket, format("Img_Dot_%d", number)).position()) >= 1)
                 return format("shows piece %d off its place", number);
         }
         return {};
     }},
});

} // namespace
} // namespace game
