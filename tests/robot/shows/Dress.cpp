// What the dog wears, wherever it stands, and what the dress-up offers.
#include "Classes/Entity/ItemList.h"
#include "Classes/hall/ActorAvatarForm.h"
#include "Classes/hall/AvatarRender.h"
#include "Classes/hall/HallForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

/// The dog wears the clothes that the robot's books saw put on, never what the save holds.
Difference judgeOutfit(Robot& robot, const Node& screen) {
    const auto* dog = firstOfKind<AvatarRender>(screen);
    if (!dog || !isSeen(*dog)) return {};
    const std::set<std::string> shown = clothesOn(*dog), chosen = robot.ledger().outfit();
    if (shown == chosen) return {};
    return format("shows %zu pieces of clothing, not the %zu chosen, or others", shown.size(), chosen.size());
}

/// Whether the clothes cover the body: a suit, a coat or trousers. Which kind a piece is comes from the game's list of
/// clothes, as the ledger's own rule of dressing takes it.
bool coversTheBody(const std::set<std::string>& outfit) {
    for (const int kind : {DRESS_SUIT, DRESS_COAT, DRESS_PANTS}) {
        for (const Avatar* piece : ItemList::getInstance()->getAvatarClass(kind)) {
            if (outfit.contains(piece->AniIcon)) return true;
        }
    }
    return false;
}

/// The dog's own plain outfit shows while the books hold nothing on its body, and never under other clothes.
Difference judgePlainOutfit(Robot& robot, const Node& screen) {
    const auto* dog = firstOfKind<AvatarRender>(screen);
    if (!dog || !isSeen(*dog)) return {};
    const bool covered = coversTheBody(robot.ledger().outfit());
    if (isSeen(partOf(robot, *dog, "Img_Avatar_0")) != covered) return {};
    return covered ? "shows under the clothes chosen" : "is gone, though nothing was put on the body";
}

constexpr const char* kPlainOutfit = "while neither a suit, a coat nor trousers was chosen, and only then";

const Shows<HallForm> hallDog({
    {"the dog's clothes", "the clothes chosen last of each kind, a suit in place of a coat and trousers",
     [](Robot& robot, HallForm& hall) { return judgeOutfit(robot, hall); }},
    {"the dog's plain outfit", kPlainOutfit,
     [](Robot& robot, HallForm& hall) { return judgePlainOutfit(robot, hall); }},
});

const Shows<ActorAvatarForm> dressUpShows({
    {"the dog's clothes", "the clothes chosen last of each kind, a suit in place of a coat and trousers",
     [](Robot& robot, ActorAvatarForm& form) { return judgeOutfit(robot, form); }},
    {"the dog's plain outfit", kPlainOutfit,
     [](Robot& robot, ActorAvatarForm& form) { return judgePlainOutfit(robot, form); }},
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
