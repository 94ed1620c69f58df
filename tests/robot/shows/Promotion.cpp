// What the promotion corner shows: the board as the saved choices make it, and the tools of the view it is in.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/SaveManage.h"
#include "Classes/stations/PromotionForm.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

/// Every place of the board, and the group picture, in the order of the slots of the save that keeps them.
constexpr std::pair<PromotionClass, const char*> kPlaces[] = {
    {PROMOTION_GROUP, "Img_Pormotion_Group"},  {PROMOTION_TITLE, "Img_Board_Title"},
    {PROMOTION_GOODS, "Img_Board_Goods_Icon"}, {PROMOTION_FRAME, "Img_Board_Frame"},
    {PROMOTION_TEXTURE, "Img_Board_Texture"},  {PROMOTION_COLOR, "Img_WhiteBoard"},
    {PROMOTION_STICKER, "Img_Board_Item_1"},   {PROMOTION_STICKER, "Img_Board_Item_2"},
    {PROMOTION_STICKER, "Img_Board_Item_3"},   {PROMOTION_STICKER, "Img_Board_Item_4"},
    {PROMOTION_STICKER, "Img_Board_Item_5"},   {PROMOTION_STICKER, "Img_Board_Item_6"},
};

/// The saved choice of the place, or the first of its class when the save holds none that there is.
const PromotionItem* savedChoice(int place) {
    const auto slot = static_cast<SAVE_ID>(SAVE_ID_INT_PROMOTION_GROUP + place);
    const PromotionClass cls = kPlaces[place].first;
    const ItemList& items = *ItemList::getInstance();
    const PromotionItem* saved = items.getPromotionByClassAndID(cls, SaveManage::getInstance()->getIntSave(slot, 1));
    return saved ? saved : items.getPromotionByClassAndID(cls, 1);
}

/// What the save held as the visit began: a group, and the board, chosen since show the done button.
struct Visit {
    std::vector<const PromotionItem*> saved;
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
    {"the board", "in each place the choice that the save keeps for it: its picture, or for the board its colour",
     [](Robot& robot, PromotionForm& form) -> Difference {
         for (int place = 0; place < std::ssize(kPlaces); ++place) {
             const PromotionItem* choice = savedChoice(place);
             if (!choice) continue;
             const auto& image = partOf<ImageView>(robot, form, kPlaces[place].second);
             if (kPlaces[place].first == PROMOTION_COLOR) {
                 if (image.color() != choice->Color)
                     return format("shows another colour than that of choice %d", choice->Index);
             } else if (image.picture().name() != choice->BigIcon) {
                 return format("shows %s in %s, not %s", image.picture().name().c_str(), kPlaces[place].second,
                               choice->BigIcon.c_str());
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
    {"the done button", "once another group and another board than those saved before the visit are chosen",
     [](Robot& robot, PromotionForm& form) -> Difference {
         auto& visit = memoryOf<Visit>(form);
         std::vector<const PromotionItem*> now;
         now.reserve(std::size(kPlaces));
         for (int place = 0; place < std::ssize(kPlaces); ++place) now.push_back(savedChoice(place));
         if (visit.saved.empty()) visit.saved = now;
         const bool group = now[0] != visit.saved[0];
         const bool board = !std::equal(now.begin() + 1, now.end(), visit.saved.begin() + 1);
         if (group && board && !isSeen(partOf(robot, form, "Btn_Close")))
             return "does not show, though a group and the board were chosen";
         return {};
     },
     // It pops in with a bounce.
     1},
});

} // namespace
} // namespace game
