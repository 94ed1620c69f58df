/*
 * Handles touches and the background of widgets. A touch that passes isHit is reported to the
 * listener as it begins and moves, and finishes as ended or cancelled; a surrounding scroll view
 * may claim it on the way. Layouts matter to this as well as to drawing, because one that clips
 * also hides its descendants from touches outside it.
 */
#include "engine/ui/Widget.h"

#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

namespace engine {

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    // A widget disabled in the middle of a gesture must not go on receiving it.
    if (!enabled) Director::instance().input().dropGesture(*this);
}

bool Widget::isHit(Vec2 world) const {
    if (!touchEnabled_ || !isShown() || !containsWorldPoint(world)) return false;
    // A child scrolled out of view still contains the point, so each clipping ancestor must
    // contain it too.
    for (const Node* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        const auto* layout = dynamic_cast<const Layout*>(ancestor);
        if (layout && layout->clips() && !layout->containsWorldPoint(world)) return false;
    }
    return true;
}

bool Widget::onTouchBegan(const Touch& touch) {
    if (!isHit(touch.location)) return false;
    boxAtTouchDown_ = worldBox();
    report(touch, TouchEvent::Began);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    ScrollView* list = scrollsList_ ? enclosingList() : nullptr;
    // The list has the gesture from here on, so the listener hears of a cancellation and not of a
    // click.
    if (list && list->takeOverDrag(touch)) return report(touch, TouchEvent::Cancelled);
    report(touch, TouchEvent::Moved);
}

void Widget::onTouchEnded(const Touch& touch) {
    // A button that squashes under a still finger has not been left.
    const bool inside = containsWorldPoint(touch.location) || boxAtTouchDown_.contains(touch.location);
    report(touch, inside ? TouchEvent::Ended : TouchEvent::Cancelled);
}

void Widget::report(const Touch& touch, TouchEvent event) {
    // Stored before the call, so that it is up to date while the listener runs.
    touch_ = touch;
    if (listener_) TouchListener{listener_}(this, event); // A copy: the listener may replace itself.
}

ScrollView* Widget::enclosingList() const {
    for (Node* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto* list = dynamic_cast<ScrollView*>(ancestor)) return list;
    }
    return nullptr;
}

Color Widget::dimmedUnlessBright(Color tint) const {
    // Two thirds of each color channel, 255 becoming 170; alpha is kept.
    const auto dim = [](int channel) { return static_cast<std::uint8_t>(channel * 2 / 3); };
    return bright_ ? tint : Color{dim(tint.r), dim(tint.g), dim(tint.b), tint.a};
}

Layout* Layout::backdrop(Color color) {
    auto* layout = make<Layout>();
    layout->setContentSize(Director::instance().winSize());
    layout->setBackground(color);
    // Takes the touches that reach it anywhere in the window.
    layout->setTouchEnabled(true);
    return layout;
}

void Layout::draw(Renderer& renderer, const Affine& transform, Color tint) {
    // Only the tint's alpha counts; the background keeps its own color.
    renderer.fillRect(transform, {{}, contentSize()}, background_.faded(static_cast<float>(tint.a) / kOpaque));
}

void Layout::drawWithChildren(Renderer& renderer, const Affine& transform, float parentOpacity) {
    if (!clips_) return Widget::drawWithChildren(renderer, transform, parentOpacity);
    // Must live until the children are drawn, hence the named local.
    const Renderer::Clip clip(renderer, transform.apply(Rect{{}, contentSize()}));
    if (!clip.empty()) Widget::drawWithChildren(renderer, transform, parentOpacity);
}

Node* Layout::cloneSelf() const {
    auto* copy = blankCopy<Layout>();
    copy->background_ = background_;
    copy->clips_ = clips_;
    return copy;
}

} // namespace engine
