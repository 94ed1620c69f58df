/*
 * Wraps an Animator in an action that plays one clip of a layout file on the nodes below the
 * action's node. The animator works in ClipOnly scope, so several such actions can move different
 * widgets at once.
 */
#include "engine/animation/Timeline.h"

#include "engine/animation/Animator.h"

namespace engine {
namespace {

class Timeline final : public Action {
public:
    Timeline(const std::string& file, std::string clip, bool loop)
        : blueprint_(Blueprint::load(file)), clip_(std::move(clip)), loop_(loop) {}

    void start(Node& node) override {
        // Built once and then kept, so a repeated start replays the clip on the nodes found the
        // first time.
        if (!animator_) animator_.emplace(blueprint_, node, Animator::Scope::ClipOnly);
        animator_->play(clip_, loop_);
    }

    Leftover advance(ActionRun&, float dt) override {
        if (!animator_) return dt; // never started: nothing to play
        animator_->advance(dt);
        // An unknown clip never begins playing, so the action ends on its first advance.
        return animator_->isPlaying() ? std::nullopt : Leftover(0);
    }

private:
    std::shared_ptr<const Blueprint> blueprint_;
    std::string clip_;
    bool loop_;
    std::optional<Animator> animator_;
};

} // namespace

ActionPtr playTimeline(const std::string& layoutFile, const std::string& clip, bool loop) {
    return std::make_unique<Timeline>(layoutFile, clip, loop);
}

void rewindTimeline(const std::string& layoutFile, Node& node) {
    // A passing animator is enough, as its constructor finds the nodes and no clip is needed.
    Animator(Blueprint::load(layoutFile), node, Animator::Scope::ClipOnly).showRestPose();
}

} // namespace engine
