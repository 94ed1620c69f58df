// Plays a blueprint's clips on the nodes that were built from it. Timelines, skeletons and armatures
// are fronts of this one class.
#pragma once

#include "engine/animation/Blueprint.h"
#include "engine/scene/Node.h"

#include <deque>

namespace engine {

class Animator {
public:
    using Listener = std::function<void(const std::string& name)>;

    enum class Scope {
        WholePose, ///< What a clip leaves out goes back to rest, and one clip blends into the next.
        ClipOnly,  ///< What a clip leaves out is not touched, so clips can run side by side.
    };

    /// Finds the moving nodes by name below `root`.
    Animator(std::shared_ptr<const Blueprint> blueprint, Node& root, Scope scope);

    /// Starts the clip now and forgets the queue. An unknown clip is logged and skipped.
    void play(const std::string& clip, bool loop);
    /// Starts the clip when those before it have reached their end.
    void queue(const std::string& clip, bool loop);
    void advance(float dt);
    void showRestPose();

    bool isPlaying() const { return current_.clip && !finished_; }
    /// The clip that was started last; empty before the first.
    std::string currentClip() const { return current_.clip ? current_.clip->name : ""; }

    Listener onComplete; ///< Gets the clip's name, after every round of a loop too.
    Listener onEvent;    ///< Gets the event's name.

private:
    struct Entry {
        const Clip* clip = nullptr;
        bool loop = false;
    };

    void begin(Entry entry, float time);
    void pose();
    void write(std::size_t channel, float value);
    /// False when the listener started another clip.
    bool tell(const Listener& listener, const std::string& name);

    std::shared_ptr<const Blueprint> blueprint_;
    Scope scope_;
    std::vector<RefPtr<Node>> targets_; // All four are by channel.
    std::vector<float> shown_, blendFrom_, wanted_;
    Entry current_;
    std::deque<Entry> queue_;
    float time_ = 0;
    float blend_ = 1;
    std::size_t nextEvent_ = 0;
    unsigned clipsBegun_ = 0;
    bool finished_ = false;
};

} // namespace engine
