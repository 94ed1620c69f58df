/*
 * Keeps a tree in which parents own their children by reference count and children point back with
 * a plain pointer. A step first collects the busy nodes and then advances them from that list;
 * drawing is a separate walk from the root down. Handlers and actions may change the tree or start
 * more actions while they run, so the loops that call them work on copies or indices and check
 * again before each call.
 */
#include "engine/scene/Node.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

int liveNodes = 0;

} // namespace

Node::Node() { ++liveNodes; }

// A child that something else still holds outlives its parent, so its back pointer has to be
// cleared.
Node::~Node() {
    if (observes_) notifications::stopObservingAll(this);
    for (const auto& child : children_) child->parent_ = nullptr;
    --liveNodes;
}

int Node::liveCount() { return liveNodes; }

// Places the position first, then moves the origin back by the anchor. Position (100, 50), anchor
// (0.5, 0.5), size 40x20 and scale 2 without rotation put the local origin at (60, 30).
Affine Node::toParent() const {
    Affine transform = Affine::placing(look_.position, look_.rotation, look_.scale);
    const Vec2 corner = transform.apply(-(look_.anchor * look_.contentSize.extent()));
    transform.tx = corner.x;
    transform.ty = corner.y;
    return transform;
}

Affine Node::toWorld() const { return parent_ ? parent_->toWorld() * toParent() : toParent(); }

Vec2 Node::convertToLocal(Vec2 world) const {
    const auto inverse = toWorld().inverse();
    return inverse ? inverse->apply(world) : Vec2{};
}

bool Node::containsWorldPoint(Vec2 world) const {
    const auto inverse = toWorld().inverse();
    return inverse && !contentSize().empty() && Rect{{}, contentSize()}.contains(inverse->apply(world));
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->z_);
}

// The z is set before the insertion, which sorts by it. onEnter comes last, when the child is
// already in its place, and only if this node is running.
void Node::addChild(Node* child, int z) {
    if (!child) return;
    child->detach();
    child->z_ = z;
    child->parent_ = this;
    insertChild(child);
    if (running_) child->onEnter();
}

// Goes behind the last sibling of equal z in the list, and so is drawn over it: a new 0 among 0,
// 0, 1 lands at index 2.
void Node::insertChild(Node* child) {
    children_.emplace(std::ranges::upper_bound(children_, child->z_, {}, [](const auto& node) { return node->z_; }),
                      child);
}

// The parent may hold the last reference, so retain and autorelease keep the node alive until the
// pool is drained; removeFromParent relies on this for its clean-up. onExit may itself detach the
// node, hence the second look at `parent_`. Actions and timers are left alone.
void Node::detach() {
    if (!parent_) return;
    retain();
    autorelease();
    if (running_) onExit();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Node::removeFromParent() {
    detach();
    cleanup();
}

void Node::removeAllChildren() {
    while (!children_.empty()) children_.back()->removeFromParent();
}

void Node::setZOrder(int z) {
    if (z == z_) return;
    z_ = z;
    if (!parent_) return;
    // Erasing could drop the last reference before the node is inserted again. Unlike a detach,
    // this does not make the node exit and enter.
    const RefPtr<Node> alive = this;
    std::erase(parent_->children_, this);
    parent_->insertChild(this);
}

Node* Node::childByName(std::string_view name) const {
    const auto child = std::ranges::find_if(children_, [&](const auto& node) { return node->name_ == name; });
    return child == children_.end() ? nullptr : child->get();
}

Node* Node::childByTag(int tag) const {
    const auto child = std::ranges::find_if(children_, [&](const auto& node) { return node->tag_ == tag; });
    return child == children_.end() ? nullptr : child->get();
}

Node* Node::seek(std::string_view name) {
    if (name_ == name) return this;
    for (const auto& child : children_) {
        if (Node* found = child->seek(name)) return found;
    }
    return nullptr;
}

void Node::adoptStandIn(Node* standIn, std::string_view name) {
    // A layout's root carries the name of its file, so the path names the layout.
    std::string path;
    // Walks up and puts each name in front: "button" under "menu" gives "menu > button". Unnamed
    // nodes are left out.
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->name_.empty()) path.insert(0, path.empty() ? node->name_ : node->name_ + " > ");
    }
    standIn->setName(std::string(name));
    logError("%s: no widget \"%s\" of the expected kind", path.c_str(), standIn->name().c_str());
    standIn->setVisible(false);
    // As a child it can be found: if no other node had the name, the next `find` for the same kind
    // returns it without logging again.
    addChild(standIn);
}

Node* Node::cloneTree() const {
    Node* copy = cloneSelf();
    copy->look_ = look_;
    copy->z_ = z_;
    copy->tag_ = tag_;
    copy->name_ = name_;
    copy->tagData_ = tagData_;
    // A node that builds children for itself, such as a rig, has them already.
    for (const auto& child : children_) {
        if (child->name_.empty() || !copy->childByName(child->name_)) copy->addChild(child->cloneTree());
    }
    return copy;
}

// `running_` is set first, so a child added by a handler enters through addChild. The copy keeps
// the loop valid meanwhile, and the checks pass over children that were moved away or have already
// entered, and stop the rest if this node exits.
void Node::onEnter() {
    running_ = true;
    for (const auto& child : std::vector(children_)) {
        if (running_ && child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    for (const auto& child : std::vector(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    scheduler_.unscheduleAll();
    for (const auto& child : children_) child->cleanup();
}

// Each action has its own allocation, so the reference that `advance` holds stays valid when an
// action starts another and the vector grows. An equal tag replaces nothing.
void Node::run(ActionPtr action, int tag) {
    actions_.push_back(std::make_unique<RunningAction>(RunningAction{std::move(action), {*this}, tag}));
}

// Only marks the action, as the call may come from inside one; `advance` erases the marked ones
// after its loop.
void Node::stopAction(int tag) {
    for (const auto& running : actions_) running->run.stopped |= running->tag == tag;
}

void Node::stopAllActions() {
    for (const auto& running : actions_) running->run.stopped = true;
}

bool Node::hasActions() const {
    return std::ranges::any_of(actions_, [](const auto& running) { return !running->run.stopped; });
}

bool Node::hasAction(int tag) const {
    return std::ranges::any_of(actions_,
                               [&](const auto& running) { return !running->run.stopped && running->tag == tag; });
}

void Node::observe(std::string_view notification, notifications::Handler handler) {
    observes_ = true;
    notifications::observe(this, notification, std::move(handler));
}

void Node::collectBusy(std::vector<RefPtr<Node>>& busy) {
    if (updates_ || !actions_.empty() || !scheduler_.empty()) {
        // What is started during a step begins with the next, wherever its node stands in the tree.
        for (const auto& running : actions_) running->armed = true;
        scheduler_.arm();
        busy.emplace_back(this);
    }
    for (const auto& child : children_) child->collectBusy(busy);
}

void Node::advance(float dt) {
    const auto awake = [this] { return running_ && !paused_; };
    // The node's state is checked before each action, because the one before may have paused or
    // removed it.
    for (std::size_t i = 0; i < actions_.size() && awake(); ++i) {
        RunningAction& running = *actions_[i];
        if (!running.armed || running.run.stopped) continue;
        // An action starts at its first advance, not in `run`, and so meets the node as it is
        // then.
        if (!std::exchange(running.started, true)) running.action->start(*this);
        if (running.action->advance(running.run, dt)) running.run.stopped = true;
    }
    std::erase_if(actions_, [](const auto& running) { return running->run.stopped; });
    if (awake()) scheduler_.advance(dt);
    if (awake() && updates_) update(dt);
}

void Node::visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity) {
    if (look_.visible) drawWithChildren(renderer, parentTransform * toParent(), parentOpacity);
}

// Children are sorted by z, so the first loop draws the negative ones behind the node's own
// content. Parent opacity 0.5 and own opacity 51 give 0.1, which the children inherit only if
// opacity cascades; otherwise they get 0.5. The iterator spans all the calls, so drawing must not
// add or remove children of this node.
void Node::drawWithChildren(Renderer& renderer, const Affine& transform, float parentOpacity) {
    const float ownOpacity = parentOpacity * static_cast<float>(look_.opacity) / kOpaque;
    const float childOpacity = look_.cascadesOpacity ? ownOpacity : parentOpacity;
    auto child = children_.begin();
    for (; child != children_.end() && (*child)->z_ < 0; ++child) (*child)->visit(renderer, transform, childOpacity);
    if (ownOpacity > 0) draw(renderer, transform, look_.color.faded(ownOpacity));
    for (; child != children_.end(); ++child) (*child)->visit(renderer, transform, childOpacity);
}

} // namespace engine
