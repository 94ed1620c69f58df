/*
 * Moves a content node behind a clipping view. A drag starts on the view itself or is taken over
 * from a child widget; moves go through scrollTo, which keeps the offset in range, and update
 * measures the finger's speed so that the content glides on after release. The list places its
 * items in that content and resizes it on each change.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr float kDragThreshold = 12;
// Applied once per update, whatever its length: a speed of 1000 comes to rest after 64 updates.
constexpr float kFrictionPerStep = 0.92f;
constexpr float kRestingSpeed = 5;

} // namespace

ScrollView::ScrollView(Axis axis) : axis_(axis), content_(make<Node>()) {
    addChild(content_);
    setClips(true);
    setTouchEnabled(true);
    enableUpdate();
}

void ScrollView::setInnerSize(Size size) {
    content_->setContentSize({std::max(size.width, contentSize().width), std::max(size.height, contentSize().height)});
    velocity_ = 0;
    scrollTo(0);
}

float ScrollView::range() const {
    const Vec2 excess = content_->contentSize().extent() - contentSize().extent();
    return std::max(0.f, axis_ == Axis::Vertical ? excess.y : excess.x);
}

void ScrollView::scrollTo(float offset) {
    offset_ = std::clamp(offset, 0.f, range());
    // Offset 0 must show the top, and y grows upwards: content of 300 in a view of 100 sits at
    // -200 at first and at 0 when fully scrolled.
    content_->setPosition(axis_ == Axis::Vertical ? Vec2{0, offset_ - range()} : Vec2{-offset_, 0});
}

// The signs make a drag up, or to the left, increase the offset.
float ScrollView::along(Vec2 world) const {
    const Vec2 local = convertToLocal(world);
    return axis_ == Axis::Vertical ? local.y : -local.x;
}

void ScrollView::beginDrag(const Touch& touch) {
    dragging_ = true;
    velocity_ = 0;
    finger_ = along(touch.location);
}

bool ScrollView::takeOverDrag(const Touch& touch) {
    if (!isTouchEnabled() || range() == 0) return false;
    if (std::abs(along(touch.location) - along(touch.start)) < kDragThreshold) return false;
    // Starts from the present location, not from the touch's start, so the content does not jump
    // by the threshold.
    beginDrag(touch);
    Director::instance().input().handGestureTo(*this);
    return true;
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (!isHit(touch.location)) return false;
    beginDrag(touch);
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    const float dragged = along(touch.location) - finger_;
    finger_ += dragged;
    draggedThisStep_ += dragged;
    scrollTo(offset_ + dragged);
}

void ScrollView::update(float dt) {
    if (dragging_) {
        // Taking the distance resets it, so a finger held still halves the speed with each update.
        velocity_ = mix(velocity_, std::exchange(draggedThisStep_, 0) / dt, 0.5f);
    } else if (std::abs(velocity_) > kRestingSpeed) {
        scrollTo(offset_ + velocity_ * dt);
        velocity_ *= kFrictionPerStep;
    }
}

void ListView::pushBackItem(Node* item) {
    content()->addChild(item, 0);
    lineUp();
}

void ListView::removeAllItems() {
    content()->removeAllChildren();
    lineUp();
}

void ListView::lineUp() {
    const bool vertical = axis() == Axis::Vertical;
    const auto lengthOf = [&](const Node* item) {
        return vertical ? item->boundingBox().size.height : item->boundingBox().size.width;
    };
    // Cancels the gap after the last item: three items of 50 with gap 10 give -10 + 3 * 60 = 170.
    float length = -gap_;
    for (const auto& item : items()) length += lengthOf(item) + gap_;
    setInnerSize(vertical ? Size{0, length} : Size{length, 0});

    const Size inner = content()->contentSize();
    float start = 0;
    for (const auto& item : items()) {
        const float middle = start + lengthOf(item) / 2;
        const Vec2 center = vertical ? Vec2{inner.width / 2, inner.height - middle} : Vec2{middle, inner.height / 2};
        // Moves by the distance between centers, so the item's anchor does not matter.
        item->setPosition(item->position() + center - item->boundingBox().center());
        start += lengthOf(item) + gap_;
    }
}

} // namespace engine
