// The actions that change a node.
#include "engine/actions/Actions.h"

#include "engine/core/Clock.h"
#include "engine/render/PictureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

/// `read` samples the node at the start; `write` gets that sample and the eased progress.
template <class Read, class Write> class Tween final : public Action {
public:
    Tween(float seconds, Easing easing, Read read, Write write)
        : seconds_(seconds), easing_(easing), read_(std::move(read)), write_(std::move(write)) {}

    // Renews both the clock and the sample, so a tween that is started again sets out from
    // wherever the node is by then.
    void start(Node& node) override {
        elapsed_ = 0;
        from_ = std::invoke(read_, node);
    }

    Leftover advance(ActionRun& run, float dt) override {
        elapsed_ += dt;
        const bool over = elapsed_ >= seconds_ - kTimeSlack;
        // The last step passes exactly 1, so rounding cannot leave the node short of its goal, and
        // blink can test for it. Checking `over` first also spares a tween of 0 seconds the
        // division by zero.
        write_(run.node, from_, over ? 1 : easing_(std::max(elapsed_, 0.f) / seconds_));
        // The time left over can be slightly negative, because the tween may end up to kTimeSlack
        // early.
        return over ? Leftover(elapsed_ - seconds_) : std::nullopt;
    }

private:
    float seconds_;
    float elapsed_ = 0;
    Easing easing_;
    Read read_;
    Write write_;
    // The decayed type makes this a copy even where `read` returns a reference, so the start value
    // stays fixed while the node changes.
    std::decay_t<std::invoke_result_t<Read, Node&>> from_{};
};

template <class Read, class Write> ActionPtr tween(float seconds, Easing easing, Read read, Write write) {
    return std::make_unique<Tween<Read, Write>>(seconds, easing, std::move(read), std::move(write));
}

constexpr auto kNothing = [](Node&) { return 0; };

// Runs the effect in the first advance, not in start. With 0 seconds that advance is already the
// last one, so the effect happens once per start.
template <class Effect> ActionPtr instant(Effect effect) {
    return tween(0, {}, kNothing, [effect = std::move(effect)](Node& node, int, float) { effect(node); });
}

// Each jump is a parabola that peaks at `height` halfway through. With 2 jumps, t = 0.25 gives
// phase 0.5 and the full height; at t = 1 the phase wraps to 0, so the node lands exactly.
Vec2 hop(float t, float height, int jumps) {
    const float phase = std::fmod(t * static_cast<float>(jumps), 1.f);
    return {0, height * 4 * phase * (1 - phase)};
}

} // namespace

// A jump of height 0 is a straight line, as hop then adds nothing.
ActionPtr moveTo(float seconds, Vec2 position, Easing easing) { return jumpTo(seconds, position, 0, 1, easing); }

ActionPtr moveBy(float seconds, Vec2 offset, Easing easing) { return jumpBy(seconds, offset, 0, 1, easing); }

ActionPtr jumpTo(float seconds, Vec2 position, float height, int jumps, Easing easing) {
    return tween(seconds, easing, &Node::position, [=](Node& node, Vec2 from, float t) {
        node.setPosition(mix(from, position, t) + hop(t, height, jumps));
    });
}

ActionPtr jumpBy(float seconds, Vec2 offset, float height, int jumps, Easing easing) {
    return tween(seconds, easing, &Node::position,
                 [=](Node& node, Vec2 from, float t) { node.setPosition(from + offset * t + hop(t, height, jumps)); });
}

ActionPtr scaleTo(float seconds, Vec2 scale, Easing easing) {
    return tween(seconds, easing, &Node::scale,
                 [=](Node& node, Vec2 from, float t) { node.setScale(mix(from, scale, t)); });
}

ActionPtr scaleTo(float seconds, float scale, Easing easing) { return scaleTo(seconds, {scale, scale}, easing); }

ActionPtr rotateTo(float seconds, float degrees, Easing easing) {
    return tween(seconds, easing, &Node::rotation, [=](Node& node, float from, float t) {
        // Takes the shorter way round by counting back from the goal. From 350 to 10 the remainder
        // of -340 is 20, so the node goes from -10, which looks the same as 350, up to 10.
        node.setRotation(degrees - std::remainder(degrees - from, 360.f) * (1 - t));
    });
}

ActionPtr rotateBy(float seconds, float degrees, Easing easing) {
    return tween(seconds, easing, &Node::rotation,
                 [=](Node& node, float from, float t) { node.setRotation(std::fmod(from, 360.f) + degrees * t); });
}

ActionPtr fadeTo(float seconds, int opacity) {
    return tween(seconds, {}, &Node::opacity, [=](Node& node, int from, float t) {
        // Mixed as floats and then rounded, since a plain cast would cut off the fraction: halfway
        // from 0 to 255 is 127.5, which becomes 128.
        node.setOpacity(static_cast<int>(std::lround(mix<float>(from, opacity, t))));
    });
}

ActionPtr fadeIn(float seconds) { return fadeTo(seconds, kOpaque); }

ActionPtr fadeOut(float seconds) { return fadeTo(seconds, 0); }

ActionPtr blink(float seconds, int blinks) {
    return tween(seconds, {}, &Node::isVisible, [=](Node& node, bool wasVisible, float t) {
        // Each blink is hidden for its first half and visible for its second. With 2 blinks, t =
        // 0.2 gives 0.4, hidden, and t = 0.4 gives 0.8, visible. The last step restores what the
        // node was at the start.
        node.setVisible(t == 1 ? wasVisible : std::fmod(t * static_cast<float>(blinks), 1.f) > 0.5f);
    });
}

ActionPtr animate(const FrameAnimation& animation) {
    const auto count = static_cast<float>(animation.frames.size());
    return tween(count * animation.secondsPerFrame, {}, kNothing,
                 [count, frames = animation.frames](Node& node, int, float t) {
                     auto* sprite = dynamic_cast<Sprite*>(&node);
                     // With no frames count - 1 is -1, which is no valid index. A node that is not
                     // a sprite is left alone, but the action still takes its full time.
                     if (!sprite || frames.empty()) return;
                     // At t = 1 the product equals count, one past the last frame, hence the
                     // limit. With 4 frames, t = 0.5 shows frame 2.
                     sprite->setPicture(frames[static_cast<std::size_t>(std::min(t * count, count - 1))]);
                 });
}

ActionPtr delay(float seconds) {
    return tween(seconds, {}, kNothing, [](Node&, int, float) {});
}

ActionPtr call(Callback callback) {
    return instant([callback = std::move(callback)](Node&) {
        if (callback) callback();
    });
}

ActionPtr place(Vec2 position) { return moveTo(0, position); }

ActionPtr show() {
    return instant([](Node& node) { node.setVisible(true); });
}

ActionPtr hide() {
    return instant([](Node& node) { node.setVisible(false); });
}

ActionPtr removeSelf() {
    return instant([](Node& node) { node.removeFromParent(); });
}

} // namespace engine
