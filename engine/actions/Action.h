// Something that happens to a node over time. Actions.h has the vocabulary.
#pragma once

#include <memory>
#include <optional>

namespace engine {

class Node;

/// One call of `Node::run`. A callback may stop it from within; nothing after that callback then happens.
struct ActionRun {
    Node& node;
    bool stopped = false;
};

class Action {
public:
    /// Nothing while the action goes on; once it is over, the part of the step that it did not need.
    using Leftover = std::optional<float>;

    virtual ~Action() = default;
    /// Called before the first `advance`, and again for each repetition.
    virtual void start(Node& node) = 0;
    virtual Leftover advance(ActionRun& run, float dt) = 0;
};

using ActionPtr = std::unique_ptr<Action>;

} // namespace engine
