// What the scale shows: the weight, the buttons, the ticket, the scan codes and the basket.
#include "Classes/Entity/ItemList.h"
#include "Classes/GUI/Item/ItemKinds.h"
#include "Classes/stations/WeightForm.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

// The panel names its buttons Btn_Item_1 to Btn_Item_8, and the row for the buttons looks at each
// of them, used or not.
constexpr int kButtons = 8;

// Searches the list from the front and gives null for an id without a record; the row for the
// weight then has nothing to compare with and lets the display pass.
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
         // The newest piece stands last in the list, so it is the one the scale is busy with; the
         // earlier ones are not looked at here.
         const ItemWidget* piece = pieces.back();
         if (piece->hasDone) return {}; // The next piece comes in a moment.
         // While its picture still has actions running the piece has not come to rest, so the
         // display has to stay at zero until they end.
         if (piece->image->hasActions()) return unlessEqual(display.string(), std::string("00.00"));
         const WeightItem* record = recordOf(piece->itemID);
         // The format pads to five characters with two decimals, so 1.5 has to read 01.50, the
         // same width as the 00.00 of the empty scale.
         return record ? unlessEqual(display.string(), format("%05.2f", record->KG)) : Difference{};
     }},
    {"the buttons", "the picture of each piece that the scale weighs, one to a button, and no more buttons",
     [](Robot& robot, WeightForm& scale) -> Difference {
         const auto records = ItemList::getInstance()->getWeightList();
         Node& buttons = partOf(robot, scale, "Panel_Buttons");
         for (int number = 1; number <= kButtons; ++number) {
             Node& button = partOf(robot, buttons, format("Btn_Item_%d", number));
             // With five records, buttons 1 to 5 must be seen and 6 to 8 hidden. A ninth record
             // would have no button and is not compared.
             const bool used = number <= std::ssize(records);
             if (isSeen(button) != used) return format("%s button %d", used ? "hides" : "shows", number);
             if (!used) continue;
             const auto& icon = partOf<ImageView>(robot, button, "Img_Item_Icon").picture().name();
             // Buttons count from 1 and records from 0; the check of used above keeps this index
             // inside the list.
             if (icon != records[number - 1]->SmallIcon)
                 return format("shows %s on button %d, not %s", icon.c_str(), number,
                               records[number - 1]->SmallIcon.c_str());
         }
         return {};
     }},
    {"the ticket", "a ticket only while the piece on the scale waits for one, and none once it is stuck on",
     [](Robot& robot, WeightForm& scale) -> Difference {
         Node& ticket = partOf(robot, scale, "Img_Ticket_Ticket");
         if (!isSeen(ticket)) return {};
         const auto& pieces = scale.getItems();
         const ItemWidget* piece = pieces.empty() ? nullptr : pieces.back().get();
         if (!piece || piece->hasDone || piece->image->hasActions()) return "shows, though no piece lies on the scale";
         // A piece becomes enabled once its ticket is stuck on, which is also what the row for the
         // scan codes goes by.
         if (piece->isEnabled()) return "shows, though the piece on the scale has its ticket";
         return {};
     }},
    {"the scan codes", "a scan code on each piece whose ticket is stuck on, which may then be taken, and on no other",
     [](Robot& robot, WeightForm& scale) -> Difference {
         int number = 0;
         for (const ItemWidget* piece : scale.getItems()) {
             // Counted before hidden pieces are skipped, so the number in the message is the
             // piece's place in the whole list.
             ++number;
             if (!isSeen(*piece->image)) continue;
             const bool stuck = piece->hasDone || piece->isEnabled();
             const bool shows = isSeen(partOf(robot, *piece->image, "Item_ScanCode"));
             if (shows != stuck) return format("%s on piece %d", shows ? "shows" : "lacks", number);
         }
         return {};
     }},
    {"the basket", "each piece put in, on a place of its own, in the order they came",
     [](Robot& robot, WeightForm& scale) -> Difference {
         Node& basket = partOf(robot, scale, "Img_Basket");
         int number = 0;
         for (const ItemWidget* piece : scale.getItems()) {
             if (!piece->hasDone) continue;
             // Counts only the pieces put in, so it is also the number of the dot: with the first
             // two done and a third on the scale, Img_Dot_1 and Img_Dot_2 are compared.
             ++number;
             const Node* picture = piece->image;
             if (picture->parent() != &basket || !isSeen(*picture)) return format("lacks piece %d", number);
             // A piece still moving has to be in the basket already, but its place is judged only
             // when it is still, and less than one unit off will do.
             if (isStill(*picture, scale) &&
                 distance(picture->position(), partOf(robot, basket, format("Img_Dot_%d", number)).position()) >= 1)
                 return format("shows piece %d off its place", number);
         }
         return {};
     }},
});

} // namespace
} // namespace game
