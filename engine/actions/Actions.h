// The vocabulary of actions: node->run(sequence(delay(0.1f), moveTo(0.5f, home), call(done))).
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Easing.h"
#include "engine/core/Geometry.h"
#include "engine/core/Scheduler.h"

#include <vector>

namespace engine {

struct FrameAnimation;

ActionPtr moveTo(float seconds, Vec2 position, Easing easing = {});
ActionPtr moveBy(float seconds, Vec2 offset, Easing easing = {});
ActionPtr jumpTo(float seconds, Vec2 position, float height, int jumps = 1, Easing easing = {});
ActionPtr jumpBy(float seconds, Vec2 offset, float height, int jumps = 1, Easing easing = {});
ActionPtr scaleTo(float seconds, Vec2 scale, Easing easing = {});
ActionPtr scaleTo(float seconds, float scale, Easing easing = {});
/// Takes the shorter way round.
ActionPtr rotateTo(float seconds, float degrees, Easing easing = {});
ActionPtr rotateBy(float seconds, float degrees, Easing easing = {});
ActionPtr fadeTo(float seconds, int opacity);
ActionPtr fadeIn(float seconds);
ActionPtr fadeOut(float seconds);
/// Leaves the node as visible as it found it.
ActionPtr blink(float seconds, int blinks);
/// Shows the frames, one after the other, on a sprite.
ActionPtr animate(const FrameAnimation& animation);
ActionPtr delay(float seconds);

/// An empty callback does nothing.
ActionPtr call(Callback callback);
ActionPtr place(Vec2 position);
ActionPtr show();
ActionPtr hide();
ActionPtr removeSelf();

ActionPtr sequence(std::vector<ActionPtr> steps);
/// Runs its parts side by side and ends with the longest.
ActionPtr spawn(std::vector<ActionPtr> parts);
ActionPtr repeat(int times, ActionPtr action);
ActionPtr repeatForever(ActionPtr action);

template <class... Rest> std::vector<ActionPtr> actionList(Rest... actions) {
    std::vector<ActionPtr> list;
    list.reserve(sizeof...(actions));
    (list.push_back(std::move(actions)), ...);
    return list;
}
template <class... Rest> ActionPtr sequence(ActionPtr first, Rest... rest) {
    return sequence(actionList(std::move(first), std::move(rest)...));
}
template <class... Rest> ActionPtr spawn(ActionPtr first, Rest... rest) {
    return spawn(actionList(std::move(first), std::move(rest)...));
}

} // namespace engine
