/*
 * Supplies the goods for the shelf station's two tasks. createUI loads the layout and hands over
 * to createShelfScreen, which calls back into stock for the shelves and then leads to
 * initSupplyMode or takeOrder, depending on the mode. An order is a GoodsEvent kept in
 * currentEvent; it gives the two wanted ids and the animation that showGoodsTipsAnimation plays.
 */
#include "Classes/stations/GoodsForm.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/GUI/Item/ItemKinds.h"

namespace game {
namespace {

constexpr int kShelfZ = 10;
constexpr float kSecondsOfOrder = 3;
constexpr Color kDimmed{0, 0, 0, 100};

} // namespace

void GoodsForm::createUI() {
    loadScreen("ui/UI_Goods.csb");
    createShelfScreen();
    if (!customer) return;
    customer->setTouchCallback([this](RoleArmature*, TouchEvent) {
        customer->hideTips();
        showGoodsTipsAnimation();
    });
}

const ShelfArticle* GoodsForm::articleByID(int id) const { return ItemList::getInstance()->getGoodsByID(id); }

ItemWidget* GoodsForm::stock(const ShelfArticle& article, ImageView* original, int shelfIndex, int place) {
    ImageView* picture = clone(original);
    picture->setPosition(shelves[shelfIndex]->worldPosition() + original->position());
    rootNode->addChild(picture, kShelfZ + place);
    auto* item = addItem<GoodsWidget>(picture, EGameItemType_Goods, article.ID);
    item->setItemPattern(GoodsWidget::InStock);
    item->setDefaultScale(article.TargetScale);
    item->touchScale = article.StandScale;
    return item;
}

void GoodsForm::initSupplyMode() {
    showBelt();
    for (ItemWidget* item : drawItemsForBelt()) {
        auto* missing = static_cast<GoodsWidget*>(item);
        // refills.size() is read before addRefill appends, so the first refill gets place 0 and
        // the third place 2. The picture is cloned before the shelf item is switched to an empty
        // place.
        ItemWidget* refill = addRefill(clone(missing->image.get()), beltPlace(static_cast<int>(refills.size())),
                                       missing, [missing] { missing->setItemPattern(GoodsWidget::InStock); });
        missing->setItemPattern(GoodsWidget::EmptyPlace);
        // The two scales are the reverse of those in stock: the refill rests on the belt at
        // StandScale and has the shelf's TargetScale for touch.
        refill->setDefaultScale(missing->record->StandScale);
        refill->touchScale = missing->record->TargetScale;
        refill->touchCallback = [](ItemWidget* held) {
            pointAbove(held->target);
            playSound(SOUND_ITEM_PICKED_UP);
        };
        refill->releaseCallback = [](ItemWidget*) { hints().hideIndicator(); };
    }
    playSound(VOICE_PROMPT_GOODS);
    // A landing refill normally ends the task, so without refills it has to end here.
    if (refills.empty()) showResultLayer();
}

std::vector<int> GoodsForm::takeOrder() {
    for (ImageView* slot : boardItems) slot->loadTexture("ui_vegatable_item_mask.png");

    const auto all = ItemList::getInstance()->getGoodsEventList();
    if (all.empty()) return {};
    auto unused = all;
    // Orders already shown are left out, so the waves differ as long as the list holds enough
    // events. Once it is used up, the draw is from the full list again.
    std::erase_if(unused, [this](const GoodsEvent* event) { return std::ranges::count(usedEvents, event) > 0; });
    usedEvents.push_back(currentEvent = pickRandom(unused.empty() ? all : unused));

    customer->showTips();
    delayExecute(this, 0.5f, [this] { showGoodsTipsAnimation(); });
    return {currentEvent->Item1, currentEvent->Item2};
}

void GoodsForm::showGoodsTipsAnimation() {
    Layout* veil = Layout::backdrop(kDimmed);
    addChild(veil, kEffectZ);
    veil->run(sequence(delay(kSecondsOfOrder), removeSelf()));
    if (currentEvent) {
        auto* order = make<Skeleton>("skeleton/goods/yongpinjiemian.json");
        order->setAnimation(currentEvent->Animation, true);
        order->setPosition(winSize.center());
        veil->addChild(order);
    }
    showGuide();
}

void GoodsForm::tickOff(int index) {
    // The index counts within the order: with wanted ids 4 and 9, buying 9 arrives as index 1 and
    // puts its icon in the second slot.
    boardItems[index]->loadTexture(ItemList::getInstance()->getGoodsByID(wantedIds[index])->SmallIcon);
}

void GoodsForm::onScheduleGuide() {
    if (const ItemWidget* item = pickWantedItem()) pointAbove(item->image);
}

} // namespace game
