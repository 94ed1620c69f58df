/*
 * Shows a decoration with a round handle and sorts touches into taps, drags and turns. The start
 * of a touch fixes the pose and distance that later moves are measured from. Unselected, the node
 * reports the touch to its listener; selected, it keeps the touch to itself until a drag from
 * within the handle deselects it.
 */
#include "Classes/stations/DecorationNode.h"

#include "Classes/services/DesignSize.h"

namespace game {
namespace {

constexpr float kTapSlack = 5;

} // namespace

void DecorationNode::onEnter() {
    Sprite::onEnter();
    if (!icon) createUI();
}

void DecorationNode::createUI() {
    addChild(icon = make<Sprite>(iconPath), 0);
    addChild(handle = make<Sprite>("ui_cake_circle.png"), 1);
    handleRadius = handle->contentSize().width / 2;
    pose(0, 1);
    setNodeEnable(true);
    setStatus(Selected);
}

void DecorationNode::setStatus(int newStatus) {
    status = newStatus;
    if (handle) handle->setVisible(status != Unselected);
}

void DecorationNode::setNodeEnable(bool on) {
    enabled = on;
    if (on) return;
    setStatus(Unselected);
    Director::instance().input().dropGesture(*this);
}

bool DecorationNode::onTouchBegan(const Touch& touch) {
    if (!enabled) return false;
    moved = false;
    baseRotation = getRotation();
    baseScale = getScale();
    baseDistance = fromCenter(touch).length();
    // The handle grows with the icon: a radius of 60 reaches 90 at scale 1.5.
    inside = baseDistance < handleRadius * baseScale;
    if (status != Unselected) return true;
    if (inside) report(touch, TouchEvent::Began);
    return inside;
}

void DecorationNode::onTouchMoved(const Touch& touch) {
    moved = moved || distance(touch.start, touch.location) > kTapSlack * GAME_SCALE_X;
    if (!moved) return;
    if (status == Unselected) return report(touch, TouchEvent::Moved);
    if (!inside) return turnAndResize(fromCenter(touch));
    // From here on the touch counts as one on an unselected node, so Moved and Ended follow this
    // late Began.
    setStatus(Unselected);
    report(touch, TouchEvent::Began);
}

void DecorationNode::onTouchEnded(const Touch& touch) {
    moved = moved || distance(touch.start, touch.location) > kTapSlack;
    const bool wasSelected = status != Unselected;
    if (!wasSelected) report(touch, TouchEvent::Ended);
    // The listener may have switched the node off on Ended, and then it must stay unselected.
    if (!moved && enabled) setStatus(wasSelected ? Unselected : Selected);
}

void DecorationNode::turnAndResize(Vec2 finger) {
    // For the scale, a finger going from 100 to 130 units out turns 1 into 1.3, while 200 would
    // give 2 and is held at 1.5.
    pose(baseRotation - std::atan2(finger.y, finger.x) / kRadiansPerDegree,
         std::clamp(baseScale * finger.length() / baseDistance, kSmallestScale, kLargestScale));
}

void DecorationNode::pose(float degrees, float factor) {
    const Size baseSize = icon->contentSize();
    setContentSize({baseSize.width * factor, baseSize.height * factor});
    for (Sprite* part : {icon, handle}) {
        part->setRotation(degrees);
        part->setScale(factor);
        part->setPosition(contentSize().center());
    }
}

void DecorationNode::report(const Touch& touch, TouchEvent event) {
    _touch = touch;
    if (touchCallback) touchCallback(this, event);
}

} // namespace game
