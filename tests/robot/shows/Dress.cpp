// What the dog wears, wherever it stands, and what the dress-up offers.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/SaveManage.h"
#include "Classes/hall/ActorAvatarForm.h"
#include "Classes/hall/AvatarRender.h"
#include "Classes/hall/HallForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

/// The clothes saved for each slot: the child's last choice of each kind.
constexpr struct {
    SAVE_ID slot;
    DressClass dressClass;
} kWorn[] = {{SAVE_ID_INT_AVATAR_SUITID, DRESS_SUIT},
             {SAVE_ID_INT_AVATAR_COATID, DRESS_COAT},
             {SAVE_ID_INT_AVATAR_PANTSID, DRESS_PANTS},
             {SAVE_ID_INT_AVATAR_CATID, DRESS_HAT},
             {SAVE_ID_INT_AVATAR_ITEMID, DRESS_ITEM}};

/// The pictures of the clothes chosen: a suit in place of a coat and trousers.
std::set<std::string> outfitChosen() {
    std::map<DressClass, const Avatar*> worn;
    for (const auto& [slot, dressClass] : kWorn) {
        const Avatar* item = ItemList::getInstance()->getAvatarByID(SaveManage::getInstance()->getIntSave(slot, 0));
        if (item && item->ClassID == dressClass) worn[dressClass] = item;
    }
    if (worn.contains(DRESS_SUIT)) worn.erase(DRESS_COAT), worn.erase(DRESS_PANTS);
    std::set<std::string> pictures;
    for (const auto& [dressClass, item] : worn) pictures.insert(item->AniIcon);
    return pictures;
}

/// The pictures of clothes that the dog shows.
std::set<std::string> outfitShown(const Node& node) {
    static const std::set<std::string> clothes = [] {
        std::set<std::string> all;
        for (int kind = DRESS_SUIT; kind <= DRESS_ITEM; ++kind) {
            for (const Avatar* item : ItemList::getInstance()->getAvatarClass(kind)) all.insert(item->AniIcon);
        }
        return all;
    }();
    std::set<std::string> shown;
    if (!node.isVisible()) return shown;
    if (const auto* image = dynamic_cast<const ImageView*>(&node); image && clothes.contains(image->picture().name())) {
        ChangeRecord::noteRead(node);
        shown.insert(image->picture().name());
    }
    for (const auto& child : node.children()) shown.merge(outfitShown(*child));
    return shown;
}

Difference judgeOutfit(const Node& screen) {
    const auto* dog = firstOfKind<AvatarRender>(screen);
    if (!dog || !isSeen(*dog)) return {};
    const std::set<std::string> shown = outfitShown(*dog), chosen = outfitChosen();
    if (shown == chosen) return {};
    return format("shows %zu pieces of clothing, not the %zu chosen, or others", shown.size(), chosen.size());
}

const Shows<HallForm> hallDog({
    {"the dog's clothes", "the clothes chosen last of each kind, a suit in place of a coat and trousers",
     [](Robot&, HallForm& hall) { return judgeOutfit(hall); }},
});

const Shows<ActorAvatarForm> dressUpShows({
    {"the dog's clothes", "the clothes chosen last of each kind, a suit in place of a coat and trousers",
     [](Robot&, ActorAvatarForm& form) { return judgeOutfit(form); }},
    {"the clothes offered", "the clothes of the kind whose tab was tapped, each with a lock until it is bought",
     [](Robot& robot, ActorAvatarForm& form) -> Difference {
         const auto isLocked = [&](const Avatar& item) { return !robot.ledger().owns(item); };
         Node& board = partOf(robot, form, "Img_Item_Bg");
         // Clothes bought lose their lock once the announcement is tapped away.
         if (!isSeen(board) || !isStill(board, form) || robot.topScreen() != &form) return {};
         // The kind is the one whose first piece stands in the first slot.
         const auto& first = partOf<ImageView>(robot, board, "Img_Item_1").picture().name();
         if (first.empty()) return {}; // No tab has been tapped yet.
         for (int kind = DRESS_SUIT; kind <= DRESS_ITEM; ++kind) {
             const auto items = ItemList::getInstance()->getAvatarClass(kind);
             if (items.empty() || items.front()->UIIcon != first) continue;
             for (int index = 0; index < std::ssize(items); ++index) {
                 auto* slot = partIfAny<ImageView>(board, format("Img_Item_%d", index + 1));
                 if (!slot) break;
                 if (slot->picture().name() != items[index]->UIIcon)
                     return format("shows %s in slot %d, not %s", slot->picture().name().c_str(), index + 1,
                                   items[index]->UIIcon.c_str());
                 if (isSeen(partOf(robot, *slot, "Img_Lock")) != isLocked(*items[index]))
                     return format("%s a lock on slot %d", isLocked(*items[index]) ? "does not show" : "shows",
                                   index + 1);
             }
             return {};
         }
         return format("shows %s first, which begins no kind of clothes", first.c_str());
     }},
});

} // namespace
} // namespace game
