/*
 * Moves nodes by sampling the current clip's tracks at a running time. play and queue choose a
 * clip, begin resets the state for it, and advance moves the time, poses the nodes and then tells
 * the listeners. Values reach the nodes through write, which also records them by channel in
 * shown_, the pose that the next blend starts from. Listeners may start another clip, so advance
 * stops as soon as tell reports that one did.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Clock.h"

namespace engine {
namespace {

constexpr float kBlendSeconds = 0.12f;

} // namespace

Animator::Animator(std::shared_ptr<const Blueprint> blueprint, Node& root, Scope scope)
    : blueprint_(std::move(blueprint)), scope_(scope) {
    for (const Channel& channel : blueprint_->channels) {
        // Never the root itself: it holds this animator, and the two would keep each other alive.
        Node* target = nullptr;
        for (const auto& child : root.children()) target = target ? target : child->seek(channel.node);
        // A node that is not found still gets its null entry, so that targets_ stays in step with
        // the channels; write skips it.
        targets_.emplace_back(target);
        shown_.push_back(channel.rest);
    }
    blendFrom_ = wanted_ = shown_;
}

void Animator::play(const std::string& clip, bool loop) {
    const Clip* found = blueprint_->clip(clip);
    if (!found) return;
    queue_.clear();
    begin({found, loop}, 0);
}

void Animator::queue(const std::string& clip, bool loop) {
    // Both tests matter: while onComplete runs, finished_ may already be set with entries still
    // waiting, and play would throw those away.
    if (!isPlaying() && queue_.empty()) return play(clip, loop);
    if (const Clip* found = blueprint_->clip(clip)) queue_.push_back({found, loop});
}

void Animator::begin(Entry entry, float time) {
    // Has to read current_ before it is replaced: the very first clip has nothing to blend from
    // and starts at full strength.
    blend_ = current_.clip && scope_ == Scope::WholePose ? 0 : 1;
    blendFrom_ = shown_;
    current_ = entry;
    time_ = time;
    nextEvent_ = 0;
    finished_ = false;
    ++clipsBegun_;
    pose();
}

void Animator::advance(float dt) {
    // A finished clip is still advanced until its blend is done, or one shorter than kBlendSeconds
    // would freeze between two poses.
    if (!current_.clip || (finished_ && blend_ == 1)) return;
    const Clip& clip = *current_.clip;
    time_ += dt;
    blend_ = std::min(blend_ + dt / kBlendSeconds, 1.f);
    const bool atEnd = time_ >= clip.duration - kTimeSlack;
    // Carried into the next round or clip to keep the rhythm: at 0.95 of a 1-second clip, a dt of
    // 0.1 poses the end and goes on from 0.05.
    const float overshoot = std::clamp(time_ - clip.duration, 0.f, dt);
    if (atEnd) time_ = clip.duration;
    pose();

    // Stops at the first later event, so events must be in order of time. The index moves on
    // before the listener is called, because a clip started there resets it to 0.
    while (nextEvent_ < clip.events.size() && clip.events[nextEvent_].time <= time_) {
        if (!tell(onEvent, clip.events[nextEvent_++].name)) return;
    }
    if (!atEnd || finished_) return;

    finished_ = !current_.loop;
    if (!tell(onComplete, clip.name)) return;
    // The queue comes before looping, so a looping clip gives way at the end of its round.
    if (!queue_.empty()) {
        const Entry next = queue_.front();
        queue_.pop_front();
        begin(next, overshoot);
    } else if (current_.loop) {
        time_ = overshoot;
        nextEvent_ = 0;
    }
}

bool Animator::tell(const Listener& listener, const std::string& name) {
    // Counting starts, rather than comparing clips, also notices a listener that starts the same
    // clip again.
    const unsigned before = clipsBegun_;
    if (listener) Listener{listener}(name); // A copy: the listener may replace itself.
    return clipsBegun_ == before;
}

void Animator::pose() {
    const auto& channels = blueprint_->channels;
    if (scope_ == Scope::ClipOnly) {
        for (const Track& track : current_.clip->tracks) write(track.channel, track.valueAt(time_));
        return;
    }
    for (std::size_t i = 0; i < channels.size(); ++i) wanted_[i] = channels[i].rest;
    // The index needs no check, as readClip drops tracks whose channel is out of range.
    for (const Track& track : current_.clip->tracks) wanted_[track.channel] = track.valueAt(time_);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        float from = blendFrom_[i];
        // Visibility has no halfway state, so it switches at once instead of blending.
        if (channels[i].property == Channel::Visible) from = wanted_[i];
        // A wheel that stopped after whole turns must not spin back through them.
        if (channels[i].property == Channel::Rotation) from = wanted_[i] + std::remainder(from - wanted_[i], 360.f);
        write(i, mix(from, wanted_[i], blend_));
    }
}

void Animator::showRestPose() {
    for (std::size_t i = 0; i < targets_.size(); ++i) write(i, blueprint_->channels[i].rest);
}

void Animator::write(std::size_t channel, float value) {
    // Recorded even without a node, so that blends have a value for every channel.
    shown_[channel] = value;
    Node* node = targets_[channel];
    if (!node) return;
    switch (blueprint_->channels[channel].property) {
    case Channel::X: return node->setPositionX(value);
    case Channel::Y: return node->setPositionY(value);
    case Channel::Rotation: return node->setRotation(value);
    case Channel::ScaleX: return node->setScaleX(value);
    case Channel::ScaleY: return node->setScaleY(value);
    case Channel::Opacity: return node->setOpacity(static_cast<int>(std::lround(value)));
    case Channel::Visible: return node->setVisible(value > 0.5f);
    }
}

} // namespace engine
