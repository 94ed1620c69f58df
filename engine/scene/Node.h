// One element of the scene graph: a place, children, and whatever runs on it.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Notifications.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Input.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Renderer;

inline constexpr int kOpaque = 255;
inline constexpr int kNoTag = -1;
inline constexpr Vec2 kCentered{0.5f, 0.5f};

class Node : public Ref {
public:
    Node();
    ~Node() override;

    /// How many nodes exist in the whole process.
    static int liveCount();

    // Place. A position is measured from the lower left corner of the parent's content.
    Vec2 position() const { return look_.position; }
    void setPosition(Vec2 position) { look_.position = position; }
    void setPositionX(float x) { look_.position.x = x; }
    void setPositionY(float y) { look_.position.y = y; }
    Vec2 scale() const { return look_.scale; }
    void setScale(Vec2 scale) { look_.scale = scale; }
    void setScale(float scale) { look_.scale = {scale, scale}; }
    void setScaleX(float x) { look_.scale.x = x; }
    void setScaleY(float y) { look_.scale.y = y; }
    /// Clockwise, in degrees.
    float rotation() const { return look_.rotation; }
    void setRotation(float degrees) { look_.rotation = degrees; }
    /// The point of the content that stands at the position, as fractions of its size.
    Vec2 anchor() const { return look_.anchor; }
    void setAnchor(Vec2 anchor) { look_.anchor = anchor; }
    Size contentSize() const { return look_.contentSize; }
    void setContentSize(Size size) { look_.contentSize = size; }

    Affine toParent() const;
    Affine toWorld() const;
    Vec2 convertToWorld(Vec2 local) const { return toWorld().apply(local); }
    /// The origin for a node at scale 0, where every point is the same.
    Vec2 convertToLocal(Vec2 world) const;
    Vec2 convertToParent(Vec2 world) const { return parent_ ? parent_->convertToLocal(world) : world; }
    Vec2 worldPosition() const { return parent_ ? parent_->convertToWorld(position()) : position(); }
    Rect boundingBox() const { return toParent().apply(Rect{{}, contentSize()}); }
    Rect worldBox() const { return toWorld().apply(Rect{{}, contentSize()}); }
    bool containsWorldPoint(Vec2 world) const;

    // Look.
    bool isVisible() const { return look_.visible; }
    void setVisible(bool visible) { look_.visible = visible; }
    /// Visible together with all its ancestors.
    bool isShown() const { return isVisible() && (!parent_ || parent_->isShown()); }
    int opacity() const { return look_.opacity; }
    void setOpacity(int opacity) { look_.opacity = std::clamp(opacity, 0, kOpaque); }
    void setCascadeOpacity(bool cascades) { look_.cascadesOpacity = cascades; }
    /// Tints the node's own picture, not its children.
    Color color() const { return look_.color; }
    void setColor(Color color) { look_.color = color; }

    // Labels that the game is free to use.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& tagData() const { return tagData_; }
    void setTagData(std::string data) { tagData_ = std::move(data); }
    int nodeIndex() const { return nodeIndex_; }
    void setNodeIndex(int index) { nodeIndex_ = index; }

    // Tree. Children are kept in drawing order; a removed one lives to the end of the frame.
    Node* parent() const { return parent_; }
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    /// Takes `child` from its present parent, if any, with its actions intact. A null child is skipped.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    /// Also ends the actions and schedules of the node and its descendants.
    void removeFromParent();
    void removeAllChildren();
    int zOrder() const { return z_; }
    /// A new z puts the node in front of the siblings that already have it.
    void setZOrder(int z);
    Node* childByName(std::string_view name) const;
    Node* childByTag(int tag) const;
    /// This node or, depth first, a descendant; null when there is none.
    Node* seek(std::string_view name);
    template <class T> T* seek(std::string_view name) { return dynamic_cast<T*>(seek(name)); }
    /// Like `seek` for a node that must exist. When it does not, the log names it and its layout, and
    /// the caller gets a hidden stand-in, so that one bad asset does not end the game.
    template <class T = Node> T* find(std::string_view name) {
        if (T* found = seek<T>(name)) return found;
        T* standIn = make<T>();
        adoptStandIn(standIn, name);
        return standIn;
    }
    /// A copy of the subtree, with names and tags but without listeners, actions and node indices.
    Node* cloneTree() const;

    // Life in a scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    /// Ends the actions and schedules of the node and its descendants.
    void cleanup();

    // Time. Nothing advances unless the node is running and not paused.
    void run(ActionPtr action, int tag = kNoTag);
    void stopAction(int tag);
    void stopAllActions();
    bool hasActions() const;
    bool hasAction(int tag) const;
    Scheduler& scheduler() { return scheduler_; }
    /// Pauses this node alone, not its children.
    void setPaused(bool paused) { paused_ = paused; }

    void observe(std::string_view notification, notifications::Handler handler);

    // Input. The node that answers true owns the rest of the gesture.
    virtual bool onTouchBegan(const Touch&) { return false; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}
    bool listensToKeys() const { return listensToKeys_; }
    void setListensToKeys(bool listens) { listensToKeys_ = listens; }
    virtual void onKeyReleased(KeyEvent&) {}

    // The director's side.
    /// Appends the nodes of this subtree that have something to do in the coming step.
    void collectBusy(std::vector<RefPtr<Node>>& busy);
    void advance(float dt);
    void visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity = 1);

protected:
    /// Called on every step once `enableUpdate` was; unlike a schedule it outlasts a clean-up.
    virtual void update(float /*dt*/) {}
    void enableUpdate() { updates_ = true; }

    /// Draws the node's own content; `tint` has the inherited opacity in it.
    virtual void draw(Renderer&, const Affine&, Color /*tint*/) {}
    virtual void drawWithChildren(Renderer& renderer, const Affine& transform, float parentOpacity);
    /// A childless node of the same kind with what this class adds to its base.
    virtual Node* cloneSelf() const { return make<Node>(); }

private:
    struct Look {
        Vec2 position;
        Vec2 scale{1, 1};
        Vec2 anchor;
        Size contentSize;
        float rotation = 0;
        Color color;
        int opacity = kOpaque;
        bool cascadesOpacity = true;
        bool visible = true;
    };
    struct RunningAction {
        ActionPtr action;
        ActionRun run;
        int tag;
        bool armed = false;
        bool started = false;
    };

    void insertChild(Node* child);
    void detach();
    void adoptStandIn(Node* standIn, std::string_view name);

    Look look_;
    int z_ = 0;
    int tag_ = kNoTag;
    int nodeIndex_ = 0;
    bool running_ = false;
    bool paused_ = false;
    bool updates_ = false;
    bool observes_ = false;
    bool listensToKeys_ = false;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    std::vector<std::unique_ptr<RunningAction>> actions_;
    Scheduler scheduler_;
    std::string name_;
    std::string tagData_;
};

template <class T> T* clone(const T* node) { return static_cast<T*>(node->cloneTree()); }

} // namespace engine
