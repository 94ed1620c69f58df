/*
 * Passes touches on a picture to a dragged or tapped item. A touch enters at onItemTouchListener;
 * a draggable item goes through TouchBegin, TouchMove and TouchEnd, while the other kind reacts
 * only to the end of a touch. The default values describe the resting place to which restoreItem
 * returns after a miss.
 */
#include "Classes/GUI/Item/ItemWidget.h"

namespace game {

ItemWidget::~ItemWidget() {
    // The listener set in doWidget captures a bare this, so a picture that outlives the item must
    // lose it here.
    if (image) image->setTouchListener({});
}

void ItemWidget::doWidget() {
    if (!image) return;
    // Zero counts as not set: a picture at 5 gives 5 to both orders, while a default chosen
    // earlier stays.
    if (defaultZOrder == 0 && image->zOrder() > 0) defaultZOrder = touchZOrder = image->zOrder();
    image->setTouchEnabled(true);
    image->setTouchListener([this](Widget* sender, TouchEvent event) { onItemTouchListener(sender, event); });
}

void ItemWidget::setDefaultPosition(Vec2 position) { image->setPosition(defaultPosition = position); }

void ItemWidget::setDefaultZOrder(int z) { image->setZOrder(defaultZOrder = z); }

void ItemWidget::setDefaultScale(float scale) { image->setScale(defaultScale = scale); }

void ItemWidget::restoreItem() {
    image->setPosition(defaultPosition);
    image->setZOrder(defaultZOrder);
    image->setScale(defaultScale);
}

void ItemWidget::reset() {
    setEnabled(false);
    restoreItem();
    image->setVisible(true);
    target = nullptr;
    setNodeIndex(0);
    hasDone = false;
}

bool ItemWidget::CheckCollidWithTarget() const {
    if (!image || !target) return false;
    const Rect goal = target->worldBox();
    return isCollideByPoint ? goal.contains(image->worldPosition()) : goal.intersects(image->worldBox());
}

void ItemWidget::onItemTouchListener(Widget*, TouchEvent event) {
    // Holds a reference because a callback may drop the last other one while this call is still
    // running.
    const RefPtr<ItemWidget> alive = this;
    if (!isDraggable) {
        if (event == TouchEvent::Ended) TouchClick();
    } else if (event == TouchEvent::Began) {
        TouchBegin();
    } else if (event == TouchEvent::Moved) {
        TouchMove();
    } else {
        TouchEnd();
    }
}

void ItemWidget::TouchBegin() {
    followFinger();
    onItemTouch();
}

void ItemWidget::TouchMove() {
    followFinger();
    // No hit is remembered, so each move that still hits fires both callbacks again.
    if (!CheckCollidWithTarget()) return;
    onItemTrigger();
    onItemRelease(true);
}

void ItemWidget::TouchEnd() {
    followFinger();
    onItemRelease(false);
}

void ItemWidget::onItemTouch() {
    image->setZOrder(touchZOrder);
    image->setScale(touchScale);
    notify(touchCallback);
}

void ItemWidget::onItemRelease(bool hitTarget) {
    // Goes home before the callback, which may then move the picture elsewhere.
    if (!hitTarget) restoreItem();
    notify(releaseCallback);
}

void ItemWidget::followFinger() { image->setPosition(image->convertToParent(image->touch().location)); }

void ItemWidget::showChild(std::string_view name, bool visible) {
    if (Node* child = image->seek(name)) child->setVisible(visible);
}

void ItemWidget::notify(const ItemCallback& callback) {
    if (callback) ItemCallback{callback}(this); // A copy: the callback may replace itself.
}

} // namespace game
