// What the promotion corner shows: the board as the child's choices make it, and the tools of the view it is in.
#include "Classes/Entity/ItemList.h"
#include "Classes/stations/PromotionForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

/// What the child has put in the place, by the robot's books; the first of its class where the child has put
/// nothing. Reads the game's data: which choice is first.
const PromotionItem* chosen(const Robot& robot, std::size_t place) {
    if (const PromotionItem* put = robot.ledger().promotion[place]) return put;
    return ItemList::getInstance()->getPromotionByClassAndID(kPromotionPlaces[place].cls, 1);
}

/// Every place as it must show.
PromotionBoard chosenBoard(const Robot& robot) {
    PromotionBoard board{};
    for (std::size_t place = 0; place < board.size(); ++place) board[place] = chosen(robot, place);
    return board;
}

/// The board as it stood when the visit began: a group, and the board, chosen since show the done button.
struct Visit {
    std::optional<PromotionBoard> before;
};

/// The sticker whose icon the finger holds in the list of tools, by the small picture that the icon shows, or null;
/// and whether its row shows the video's lock.
const PromotionItem* stickerHeld(Robot& robot, PromotionForm& form, Vec2& finger, bool& locked) {
    auto& list = partOf<ListView>(robot, form, "List_Tools");
    for (Node* row : list.items()) {
        auto* icon = partIfAny<ImageView>(*row, "Img_List_Icon");
        if (!icon || !isHeld(*icon)) continue;
        for (const PromotionItem* sticker : ItemList::getInstance()->getPromotionByClass(PROMOTION_STICKER)) {
            if (sticker->SmallIcon != icon->picture().name()) continue;
            finger = icon->touch().location;
            const Node* lock = partIfAny(*row, "Img_Video_Lock");
            locked = lock && isSeen(*lock);
            return sticker;
        }
    }
    return nullptr;
}

bool isBoardView(Robot& robot, PromotionForm& form) { return partOf(robot, form, "Node_Board").scale().x > 0.75f; }

const Shows<PromotionForm> promotionShows({
    {"the board",
     "in each place the choice that the child put there last, on any visit, and the first of its class before: its "
     "picture, or for the board its colour",
     [](Robot& robot, PromotionForm& form) -> Difference {
         for (std::size_t place = 0; place < std::size(kPromotionPlaces); ++place) {
             const PromotionItem* choice = chosen(robot, place);
             if (!choice) continue;
             const char* name = kPromotionPlaces[place].name;
             const auto& image = partOf<ImageView>(robot, form, name);
             if (kPromotionPlaces[place].cls == PROMOTION_COLOR) {
                 if (image.color() != choice->Color)
                     return format("shows another colour than that of choice %d", choice->Index);
             } else if (image.picture().name() != choice->BigIcon) {
                 return format("shows %s in %s, not %s", image.picture().name().c_str(), name, choice->BigIcon.c_str());
             }
         }
         return {};
     }},
    {"the tools", "beside the small board the groups, and beside the large board the board's tools and its mask",
     [](Robot& robot, PromotionForm& form) -> Difference {
         Node& board = partOf(robot, form, "Node_Board");
         Node& boardTools = partOf(robot, form, "Img_Tools_Bg1");
         Node& groups = partOf(robot, form, "Img_Tools_Bg2");
         Node& mask = partOf(robot, form, "Panel_Board_Mask");
         if (!isStill(board, form) || !isStill(boardTools, form) || !isStill(groups, form) || !isStill(mask, form))
             return {};
         const bool large = isBoardView(robot, form);
         const auto onScreen = [&](const Node& tools) {
             return isSeen(tools) && tools.worldBox().intersects(Rect{{}, Director::instance().winSize()});
         };
         if (onScreen(boardTools) != large) return format("%s the board's tools", large ? "hides" : "shows");
         if (onScreen(groups) == large) return format("%s the groups", large ? "shows" : "hides");
         if (isSeen(mask) != large) return format("%s the mask", large ? "hides" : "shows");
         return {};
     }},
    {"the sticker carried", "the sticker held in the list, under the finger, while it is held; and none elsewhere",
     [](Robot& robot, PromotionForm& form) -> Difference {
         const auto& carried = partOf<ImageView>(robot, form, "Img_DragIcon");
         Vec2 finger;
         bool locked = false;
         const PromotionItem* sticker = stickerHeld(robot, form, finger, locked);
         const bool inWindow = isSeen(carried) && carried.worldBox().intersects(windowBox());
         // A locked sticker offers its video instead. One that was taken goes on being carried under a pop-up that
         // came over it.
         if (!sticker || locked) {
             if (!inWindow) return {};
             const Rect box = carried.worldBox();
             return format("lies at %.0f,%.0f to %.0f,%.0f with %s", box.left(), box.bottom(), box.right(), box.top(),
                           sticker ? "a locked sticker held" : "no sticker held");
         }
         if (carried.picture().name() != sticker->BigIcon)
             return format("shows %s, not %s", carried.picture().name().c_str(), sticker->BigIcon.c_str());
         if (!carried.worldBox().contains(finger)) return "lies away from the finger that holds its sticker";
         return {};
     }},
    {"the done button", "once another group and another board than those on it before the visit are chosen",
     [](Robot& robot, PromotionForm& form) -> Difference {
         auto& visit = memoryOf<Visit>(form);
         const PromotionBoard now = chosenBoard(robot);
         if (!visit.before) visit.before = now;
         bool group = false, board = false;
         for (std::size_t place = 0; place < now.size(); ++place)
             (kPromotionPlaces[place].cls == kPromotionGroupClass ? group : board) |=
                 now[place] != (*visit.before)[place];
         if (group && board && !isSeen(partOf(robot, form, "Btn_Close")))
             return "does not show, though a group and the board were chosen";
         return {};
     },
     // It pops in with a bounce.
     1},
});

} // namespace
} // namespace game
