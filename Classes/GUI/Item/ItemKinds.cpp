/*
 * Gives the items of the stations their own setup, looks and reset on top of the shared item
 * behaviour. Each doWidget runs its base version first and then looks up the record by itemID; the
 * picture changes later depend on that record.
 */
#include "Classes/GUI/Item/ItemKinds.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/services/GTools.h"

namespace game {

void ShadowedWidget::doWidget() {
    ItemWidget::doWidget();
    // A z-order of -1 puts the shadow behind the picture it is a child of.
    GTools::setWidgetZOrder(image, shadowName, -1);
}

void ShadowedWidget::onItemTouch() {
    ItemWidget::onItemTouch();
    if (lifting == LosesShadow) hideShaddow();
}

void ShadowedWidget::onItemRelease(bool hitTarget) {
    ItemWidget::onItemRelease(hitTarget);
    // The shadow returns whether or not the target was hit.
    if (lifting == LosesShadow) showShaddow();
}

void GoodsWidget::doWidget() {
    ShadowedWidget::doWidget();
    record = ItemList::getInstance()->getGoodsByID(itemID);
}

void GoodsWidget::reset() {
    ShadowedWidget::reset();
    // An empty place keeps its shadow hidden through a reset.
    if (itemPattern == InStock) showShaddow();
}

void GoodsWidget::setItemPattern(int pattern) {
    itemPattern = pattern;
    // The pattern is stored first, so getItemPattern reports it even when the picture stays as it
    // was.
    if (!record || (pattern != InStock && pattern != EmptyPlace)) return;
    image->loadTexture(pattern == InStock ? record->BigIcon : record->Shaddow);
    pattern == InStock ? showShaddow() : hideShaddow();
    setEnabled(pattern == InStock);
}

void VegatableWidget::doWidget() {
    ItemWidget::doWidget();
    record = ItemList::getInstance()->getVegatableByID(itemID);
}

void VegatableWidget::reset() {
    ItemWidget::reset();
    setItemPattern(Fresh);
}

void VegatableWidget::setItemPattern(int pattern) {
    itemPattern = pattern;
    if (!record || pattern < Fresh || pattern > Gone) return;
    // Gone loads the good picture too, but the next line hides it.
    image->loadTexture(pattern == Rotten ? record->BadIcon : record->GoodIcon);
    image->setVisible(pattern != Gone);
}

void WeightWidget::doWidget() {
    ShadowedWidget::doWidget();
    record = ItemList::getInstance()->getWeightByID(itemID);
}

void SugarWidget::doWidget() {
    ItemWidget::doWidget();
    record = ItemList::getInstance()->getSugarByID(itemID);
}

void SugarWidget::reset() {
    ItemWidget::reset();
    // The bin and both indexes survive a reset.
    isTaken = false;
}

void ToyWidget::doWidget() {
    ShadowedWidget::doWidget();
    record = ItemList::getInstance()->getToyByID(itemID);
    // Has to follow the lookup, because setStatus takes its picture from the record.
    setStatus(Whole);
}

void ToyWidget::setStatus(int newStatus) {
    status = newStatus;
    if (record && image) image->loadTexture(status == Whole ? record->BigIcon : record->DamageIcon);
}

void CheckoutWidget::doWidget() {
    ItemWidget::doWidget();
    record = ItemList::getInstance()->getCheckoutItemByID(itemID);
    barCode = image ? image->seek("Img_Code") : nullptr;
}

bool CheckoutWidget::CheckCollidWithTarget() const {
    // Tests one point, the position of the bar code, against the target's box, so an article that
    // overlaps the target with another part does not hit. A missing code or target counts as no
    // hit.
    return barCode && target && target->worldBox().contains(barCode->worldPosition());
}

} // namespace game
