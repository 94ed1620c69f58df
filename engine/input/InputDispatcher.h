// Offers touches and keys to a scene's nodes from the top of the drawing order down, and follows
// the one finger whose gesture is under way.
#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Node.h"

namespace engine {

using FingerId = std::int64_t;

class InputDispatcher {
public:
    void fingerDown(Node& root, FingerId finger, Vec2 location);
    void fingerMoved(FingerId finger, Vec2 location);
    void fingerUp(FingerId finger, Vec2 location);
    /// Tells the gesture's owner that it is over, and forgets the finger.
    void cancelGesture();
    static void keyReleased(Node& root, Key key);

    /// Ends `node`'s gesture, if it has one, without telling it.
    void dropGesture(const Node& node);
    /// Gives the rest of the gesture to `node`.
    void handGestureTo(Node& node) { owner_ = &node; }
    /// Whether the finger that is followed is down, on a node that took it or on nothing.
    bool isFingerDown() const { return finger_.has_value(); }
    /// The node that took the gesture under way, if one did and it is still in a scene.
    const Node* gestureOwner() const { return finger_ && owner_ && owner_->isRunning() ? owner_.get() : nullptr; }

private:
    RefPtr<Node> liveOwner();

    std::optional<FingerId> finger_;
    Touch touch_;
    RefPtr<Node> owner_;
};

} // namespace engine
