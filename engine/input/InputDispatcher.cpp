/*
 * Routes finger and key reports to nodes, working on a list taken from the top of the drawing
 * order down. The first running node whose onTouchBegan returns true owns the gesture and hears
 * its moves and end, unless the gesture is dropped or handed on. One finger is followed at a time,
 * and it may be down with no owner.
 */
#include "engine/input/InputDispatcher.h"

#include <utility>

namespace engine {
namespace {

// Relies on children being sorted by zOrder. Children at -1, 0 and 2 give -1, the node, 0, 2,
// which topFirst turns into 2, 0, the node, -1. An invisible node leaves out its whole subtree.
void collectInDrawingOrder(Node& node, std::vector<RefPtr<Node>>& nodes) {
    if (!node.isVisible()) return;
    const auto& children = node.children();
    auto child = children.begin();
    for (; child != children.end() && (*child)->zOrder() < 0; ++child) collectInDrawingOrder(**child, nodes);
    nodes.emplace_back(&node);
    for (; child != children.end(); ++child) collectInDrawingOrder(**child, nodes);
}

std::vector<RefPtr<Node>> topFirst(Node& root) {
    std::vector<RefPtr<Node>> nodes;
    collectInDrawingOrder(root, nodes);
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

} // namespace

void InputDispatcher::fingerDown(Node& root, FingerId finger, Vec2 location) {
    if (finger_ == finger) cancelGesture(); // Its lifting got lost on the way.
    if (finger_) return;
    finger_ = finger;
    touch_ = {location, location};
    for (const RefPtr<Node>& node : topFirst(root)) {
        if (!node->isRunning()) continue;
        owner_ = node; // Before asking, so that the node can already drop the gesture.
        if (node->onTouchBegan(touch_)) return;
    }
    // finger_ stays set, so other fingers are refused until this one lifts.
    owner_ = nullptr;
}

void InputDispatcher::fingerMoved(FingerId finger, Vec2 location) {
    if (finger_ != finger) return;
    touch_.location = location;
    if (const auto owner = liveOwner()) owner->onTouchMoved(touch_);
}

void InputDispatcher::fingerUp(FingerId finger, Vec2 location) {
    if (finger_ != finger) return;
    touch_.location = location;
    const auto owner = liveOwner();
    // Cleared before the callback, so that a handler which calls back into the dispatcher finds no
    // gesture under way.
    finger_.reset();
    owner_ = nullptr;
    if (owner) owner->onTouchEnded(touch_);
}

void InputDispatcher::cancelGesture() {
    const auto owner = liveOwner();
    finger_.reset();
    owner_ = nullptr;
    if (owner) owner->onTouchCancelled(touch_);
}

void InputDispatcher::keyReleased(Node& root, Key key) {
    KeyEvent event{key};
    for (const RefPtr<Node>& node : topFirst(root)) {
        if (!event.stopped && node->isRunning() && node->listensToKeys()) node->onKeyReleased(event);
    }
}

void InputDispatcher::dropGesture(const Node& node) {
    if (owner_.get() == &node) owner_ = nullptr;
}

// A node hidden under the finger has been left, as if the finger had slid off it.
RefPtr<Node> InputDispatcher::liveOwner() {
    if (!owner_ || !owner_->isRunning()) return nullptr;
    if (owner_->isShown()) return owner_;
    // owner_ is emptied before the call, while finger_ stays: the rest of the gesture reaches
    // nobody.
    std::exchange(owner_, nullptr)->onTouchCancelled(touch_);
    return nullptr;
}

} // namespace engine
