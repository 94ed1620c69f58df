/*
 * Fills the toy shelves from templates and, before opening, breaks some of the toys and waits for
 * the player to tap them. createUI loads the layout, puts the two hidden task panels above the
 * toys, stocks the shelves and only then enters a mode, since the modes draw on the stocked
 * shelves. For repairs, one toy is drawn from each pair of shelves into `damagedToys`, and
 * revealDamage makes these tappable a second later. A tap stores the toy's index in `repairIndex`
 * and opens the repair layer, which finds its toy through that index.
 */
#include "Classes/stations/ToyForm.h"

#include "Classes/Entity/ItemList.h"

namespace game {
namespace {

constexpr auto kLayout = "ui/UI_Toy.csb";
// Toys are stacked upwards from 10 by their place, so the gap to 90 keeps the task panels in front
// of them.
enum ZOrder { kCabinetsZ = 1, kToysZ = 10, kTaskZ = 90 };

} // namespace

void ToyForm::createUI() {
    loadScreen(kLayout, LAYOUT_SCALE_X);
    Node* cabinets = widget("Img_Cabinets");
    cabinets->setZOrder(kCabinetsZ);
    GTools::layoutRight(cabinets);
    GTools::setWidgetZOrder(cabinets, "Node_Balloon_Left", -1);
    GTools::setWidgetZOrder(cabinets, "Node_Balloon_Right", -1);
    cabinets->run(playTimeline(kLayout, "sway", true));

    repairPanel = widget("Panel_Repair");
    sellPanel = widget("Panel_Sell");
    for (Node* panel : {repairPanel, sellPanel}) {
        panel->setVisible(false);
        panel->setZOrder(kTaskZ);
    }

    enterFromLeft(addHero(widget("Panel_Hero"), widget("Img_Hero_Dot")));
    initGoods();
    servesCustomer() ? initSellMode() : initSupplyMode();
}

void ToyForm::initGoods() {
    const std::vector<Node*> slots = numbered(widget("Panel_Location"), "Panel_", kShelves);
    Node* groups = takeTemplates();
    for (int shelf = 0; shelf < kShelves; ++shelf) {
        // Shelf 0 is for toy 1. Without a record or a template group the shelf stays empty, which
        // initSupplyMode allows for.
        const ToyItem* record = ItemList::getInstance()->getToyByID(shelf + 1);
        Node* group = record ? groups->childByName(record->ConfigName) : nullptr;
        for (int place = 0; group && place < record->ConfigCount; ++place) {
            const auto* original = group->seek<ImageView>(format("Item_%d", place + 1));
            if (!original) continue;
            ImageView* picture = clone(original);
            picture->setPosition(slots[shelf]->worldPosition() + original->position());
            addToy(*record, picture, shelf, place);
        }
    }
}

void ToyForm::addToy(const ToyItem& record, ImageView* picture, int shelf, int place) {
    rootNode->addChild(picture, kToysZ + place);
    auto* toy = addItem<ToyWidget>(picture, EGameItemType_Toy, record.ID);
    toy->setDefaultScale(record.TargetScale);
    toy->touchScale = record.StandScale;
    toy->touchCallback = [this](ItemWidget*) {
        playSound(SOUND_ITEM_PICKED_UP);
        cancelGuide();
    };
    toy->releaseCallback = [this](ItemWidget*) { showGuide(); };
    shelfToys[shelf].push_back(toy);
}

void ToyForm::enableToys(bool enabled) {
    for (ItemWidget* toy : getItems()) toy->setEnabled(enabled);
}

Vec2 ToyForm::topOf(const ItemWidget* toy) {
    // Adds half the unscaled height: a picture 80 high at y 200 gives 240.
    return toy->image->worldPosition() + Vec2{0, toy->image->contentSize().height / 2};
}

void ToyForm::onScheduleGuide() {
    // Once all is packed, `packedCount` is one past the last entry and must not be used as an
    // index below.
    if (servesCustomer() && packedCount == std::ssize(order)) return;
    if (const ItemWidget* toy = pickPending(servesCustomer() ? shelfToys[order[packedCount]] : damagedToys))
        pointAbove(toy->image);
}

void ToyForm::initSupplyMode() {
    enableToys(false);
    for (int pair = 0; pair < kPairs; ++pair) {
        // Pair 1 gives shelf 2 or 3. The pairs do not overlap, so no toy is drawn twice.
        const std::vector<ToyWidget*>& shelf = shelfToys[drawShelfOfPair(pair)];
        if (shelf.empty()) continue;
        ToyWidget* toy = pickRandom(shelf);
        // The size before the toy is added is its position in `damagedToys`, which toyInRepair
        // looks up later.
        toy->setNodeIndex(static_cast<int>(damagedToys.size()));
        damagedToys.push_back(toy);
    }
    delayExecute(this, 1, [this] { damagedToys.empty() ? showResultLayer() : revealDamage(); });
    prepareRepairTools();
    playSound(VOICE_PROMPT_TOYS);
}

void ToyForm::revealDamage() {
    playSound(SOUND_TOY_BREAKS);
    for (ToyWidget* toy : damagedToys) {
        if (Armature* bang = AniList::getInstance()->createPlaying(ANI_TOY_BREAKS)) {
            bang->setPosition(topOf(toy));
            bang->setScale(2);
            // The picture removes itself through an action 0.1 s later, not from inside its own
            // listener.
            bang->setCompleteListener([bang](const std::string&) { bang->run(sequence(delay(0.1f), removeSelf())); });
            addChild(bang, kEffectZ);
        }
        toy->setStatus(ToyWidget::Damaged);
        toy->setEnabled(true);
        toy->isDraggable = false;
        toy->clickCallback = [this](ItemWidget* tapped) {
            // `repairNode` is set for as long as a repair runs, so a tap on another toy is ignored
            // until handToyBack clears it.
            if (repairNode) return;
            playSound(SOUND_ITEM_PICKED_UP);
            // The toy vanishes from the shelf while its repair picture grows from the same spot;
            // handToyBack shows it again.
            tapped->image->setVisible(false);
            repairIndex = tapped->nodeIndex();
            showRepairLayer();
        };
    }
    showGuide();
}

} // namespace game
