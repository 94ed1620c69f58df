// What the toy department shows: the toys whole, broken or packed, the repair's chips, the order and its gift box.
#include "Classes/stations/ToyForm.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

/// The picture of each gift box in turn, the first box's, then the second's, again and again.
constexpr int kBoxParts = 4;
/// The tray holds the missing chips in three places.
constexpr int kChipPlaces = 3;
/// A tear shows in stages, from torn to sewn: one stage more for each stitch.
constexpr int kTearStages = 4;

bool isRepairOpen(Robot& robot, ToyForm& form) { return partOf(robot, form, "Panel_Repair").isVisible(); }

/// Whether the broken toys show their damage yet: a moment after the window opens they break.
bool hasBroken(const ToyForm& form) {
    return std::ranges::any_of(form.getDamagedToys(), [](const ItemWidget* toy) { return toy->isEnabled(); });
}

bool isDamaged(const ToyForm& form, const ItemWidget* toy) {
    return std::ranges::find(form.getDamagedToys(), toy) != form.getDamagedToys().end();
}

/// The toy under repair: the broken one that has left its shelf, or null.
const ToyWidget* underRepair(const ToyForm& form) {
    const auto repaired = std::ranges::find_if(
        form.getDamagedToys(), [](const ToyWidget* toy) { return !toy->hasDone && !toy->image->isVisible(); });
    return repaired == form.getDamagedToys().end() || !(*repaired)->record ? nullptr : *repaired;
}

Difference shelvesDiffer(Robot& robot, ToyForm& form) {
    const bool broken = hasBroken(form);
    int away = 0;
    for (const auto& item : form.getItems()) {
        const auto* toy = dynamic_cast<const ToyWidget*>(item.get());
        if (!toy || !toy->record || !isStill(*toy->image, form)) continue;
        const bool damaged = isDamaged(form, toy) && !toy->hasDone && broken;
        const bool packed = form.mode == MODE_SELL && toy->hasDone;
        if (packed) {
            if (isSeen(*toy->image)) return format("shows toy %d on its shelf, though it was packed", toy->itemID);
            continue;
        }
        if (!isSeen(*toy->image)) {
            // The broken toy that is being repaired leaves its shelf for the repair.
            if (damaged && isRepairOpen(robot, form) && ++away == 1) continue;
            return format("hides toy %d", toy->itemID);
        }
        const std::string& wanted = damaged ? toy->record->DamageIcon : toy->record->BigIcon;
        if (toy->image->picture().name() != wanted)
            return format("shows toy %d %s", toy->itemID, damaged ? "whole, though it is not mended" : "broken");
    }
    return {};
}

Difference tearDiffers(Robot& robot, ToyForm& form) {
    Node& panel = partOf(robot, form, "Panel_Repair");
    const ToyWidget* repaired = underRepair(form);
    if (!isSeen(panel) || !repaired || repaired->record->RepairType != ToyForm::Sewing) return {};
    Node* toy = partIfAny(panel, repaired->record->RepairConfigName);
    if (!toy || !isSeen(*toy) || !isStill(*toy, form)) return {};
    std::vector<int> shown;
    for (int stage = 1; stage <= kTearStages; ++stage) {
        const Node* tear = partIfAny(*toy, format("Img_Repair_Damage%d", stage));
        if (tear && isSeen(*tear)) shown.push_back(stage);
    }
    if (shown.size() != 1) return format("shows %d of its stages at once", static_cast<int>(shown.size()));
    // A stitch is sewn where the next one belongs, at the dot of the stage that shows. It stands on the panel
    // itself; the needle in the hand has an animation of its own, on the tray.
    const Skeleton* stitch = nullptr;
    for (const auto& child : panel.children()) {
        if (dynamic_cast<const Skeleton*>(child.get())) stitch = firstOfKind<Skeleton>(*child);
    }
    if (!stitch || !isSeen(*stitch) || !isStill(*stitch, form) || shown[0] == kTearStages) return {};
    const Vec2 dot = partOf(robot, *toy, format("Img_Repair_Dot%d", shown[0])).worldPosition();
    if (distance(stitch->worldPosition(), dot) > 2) return format("sews stitch %d away from its place", shown[0]);
    return {};
}

/// The toy being wiped, and the dirt on it until the rag has wiped it clean and it fades; the tray leaves with it.
Difference dirtDiffers(Robot& robot, ToyForm& form) {
    Node& panel = partOf(robot, form, "Panel_Repair");
    const ToyWidget* repaired = underRepair(form);
    if (!isSeen(panel) || !repaired || repaired->record->RepairType != ToyForm::Wiping) return {};
    Node* toy = partIfAny(panel, repaired->record->RepairConfigName);
    const Node& tray = partOf(robot, form, "Img_Tray");
    if (!toy || !isSeen(*toy) || !isStill(*toy, form) || !isSeen(tray)) return {};
    const DirtLayer* dirt = firstOfKind<DirtLayer>(*toy);
    if (!dirt) return "is not on the toy";
    if (!isStill(*dirt, form)) return {};
    if (!isSeen(*dirt)) return "is hidden before the toy is wiped";
    if (!dirt->worldBox().contains(toy->worldPosition())) return "lies beside the toy";
    return {};
}

const Shows<ToyForm> toyShows({
    {"the toys on the shelves",
     "every toy whole, but broken from the moment the broken ones break until each is mended, and none that was "
     "packed; the one under repair off its shelf",
     shelvesDiffer},
    {"the chips", "on the toy each chip put back, and on the tray each one still missing, with a gap on the toy",
     [](Robot&, ToyForm& form) -> Difference {
         for (const auto& piece : form.getChipPieces()) {
             if (!isStill(*piece->image, form) || !isStill(*piece->target, form)) continue;
             if (piece->hasDone != isSeen(*piece->target))
                 return format("%s chip %d on the toy", piece->hasDone ? "leaves out" : "shows",
                               piece->nodeIndex() + 1);
             if (piece->hasDone == isSeen(*piece->image))
                 return format("%s chip %d on the tray", piece->hasDone ? "shows" : "hides", piece->nodeIndex() + 1);
         }
         return {};
     }},
    {"the tools on the tray",
     "for a toy to be sewn the needle, for one to be wiped the rag, and for one with "
     "chips missing neither",
     [](Robot& robot, ToyForm& form) -> Difference {
         Node& tray = partOf(robot, form, "Img_Tray");
         if (!isRepairOpen(robot, form) || !isSeen(tray) || !isStill(tray, form)) return {};
         const ToyWidget* repaired = underRepair(form);
         if (!repaired) return {};
         const int kind = repaired->record->RepairType;
         const bool rag = isSeen(partOf(robot, tray, "Img_Rag"));
         if (rag != (kind == ToyForm::Wiping)) return format("%s the rag", rag ? "shows" : "does not show");
         if (isSeen(partOf(robot, tray, "Img_Neelde")) && kind != ToyForm::Sewing)
             return "shows the needle, though nothing is to be sewn";
         return {};
     }},
    {"the order", "the small picture of the kind of toy that the customer wants now",
     [](Robot& robot, ToyForm& form) -> Difference {
         if (form.mode != MODE_SELL) return {};
         auto& bubble = partOf<ImageView>(robot, form, "Img_Dialog_Item");
         if (!isStill(bubble, form) || !isSeen(bubble)) return {};
         const auto wanted = std::ranges::find_if(
             form.getItems(), [](const auto& toy) { return toy->target && toy->isEnabled() && !toy->hasDone; });
         if (wanted == form.getItems().end()) return {};
         const auto* record = static_cast<const ToyWidget&>(**wanted).record;
         return unlessEqual(bubble.picture().name(), record->SmallIcon);
     }},
    {"the gift box",
     "the first box's pictures for the first, third ... order, and the second's for the others; open before the "
     "customer, its lid lifted off",
     [](Robot& robot, ToyForm& form) -> Difference {
         if (form.mode != MODE_SELL) return {};
         Node& box = partOf(robot, form, "Img_Box");
         // A box with a toy in it is the one of the order just packed, until it has jumped away; judged while it
         // stands in front of the customer.
         const Vec2 inFront = partOf(robot, form, "Img_Box_Dot2").worldPosition();
         if (!isStill(box, form) || box.childByTag(1000) || distance(box.worldPosition(), inFront) > 2) return {};
         const int packed =
             static_cast<int>(std::ranges::count_if(form.getItems(), [](const auto& toy) { return toy->hasDone; }));
         int number = packed % 2 * kBoxParts;
         for (const char* part : {"Img_Box_Body", "Img_Box", "Img_Box_Cover_Shadow", "Img_Box_Cover"}) {
             const auto& picture = part == std::string_view("Img_Box") ? static_cast<ImageView&>(box)
                                                                       : partOf<ImageView>(robot, box, part);
             if (Difference differs =
                     unlessEqual(picture.picture().name(), format("imgs/toy/ani_toy_box_%d.png", ++number)))
                 return format("%s %s", part, differs->c_str());
         }
         // Open before the customer: the lid lifted off, and the box's shadow under it.
         const Node& lid = partOf(robot, box, "Img_Box_Cover");
         if (!isStill(lid, form)) return {};
         if (isSeen(lid) || isSeen(partOf(robot, box, "Img_Box_Cover_Shadow")))
             return "stands shut before the customer";
         return unlessEqual(isSeen(partOf(robot, box, "Img_Box_Shadow")), true);
     }},
    {"the tear",
     "on a toy being sewn, one stage of the tear at a time, and each stitch where the stage shown is sewn next",
     tearDiffers},
    {"the dirt", "on a toy to be wiped, the dirt over it, until the rag has wiped it clean and it fades away",
     dirtDiffers},
    {"the tray's places", "while a toy is repaired, three places for its chips, or one place shaped for its tool",
     [](Robot& robot, ToyForm& form) -> Difference {
         Node& tray = partOf(robot, form, "Img_Tray");
         if (!isRepairOpen(robot, form) || !isSeen(tray) || !isStill(tray, form)) return {};
         const ToyWidget* repaired = underRepair(form);
         if (!repaired) return {};
         const bool chips = repaired->record->RepairType == ToyForm::Chips;
         for (int number = 1; number <= kChipPlaces; ++number) {
             const bool shown = isSeen(partOf(robot, tray, format("Img_Tray_Spot%d", number)));
             if (shown != (chips || number == 1)) return format("%s place %d", shown ? "shows" : "leaves out", number);
         }
         return {};
     }},
});

} // namespace
} // namespace game
