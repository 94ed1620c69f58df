// Animated figures: a node that builds its own parts from a file and plays that file's clips.
#pragma once

#include "engine/animation/Animator.h"

namespace engine {

class Rig : public Node {
public:
    void setSkin(const std::string& skin);
    std::string currentAnimation() const { return animator_.currentClip(); }
    bool isPlaying() const { return animator_.isPlaying(); }

    void setCompleteListener(Animator::Listener listener) { animator_.onComplete = std::move(listener); }
    void setEventListener(Animator::Listener listener) { animator_.onEvent = std::move(listener); }

protected:
    Rig(std::shared_ptr<const Blueprint> blueprint, float scale);
    void update(float dt) override { animator_.advance(dt); }

    const Blueprint& blueprint() const { return *blueprint_; }
    Animator& animator() { return animator_; }

private:
    Node& buildParts(float scale);

    std::shared_ptr<const Blueprint> blueprint_;
    Node& parts_;
    Animator animator_;
};

/// A rig that is named by its file, and whose caller says what loops.
class Skeleton : public Rig {
public:
    /// The atlas lists the pictures to have ready; by default it is the ".atlas" beside the file.
    /// `scale` sizes the figure but not the children that are added to it.
    explicit Skeleton(const std::string& file = {}, const std::string& atlasFile = {}, float scale = 1);

    void setAnimation(const std::string& clip, bool loop) { animator().play(clip, loop); }
    void addAnimation(const std::string& clip, bool loop) { animator().queue(clip, loop); }
    /// Plays `once`, and then `loop` for good.
    void playThenLoop(const std::string& once, const std::string& loop);

protected:
    Node* cloneSelf() const override;

private:
    std::vector<RefPtr<Ref>> textures_;
};

/// A rig that is named by what a registered file calls it, and whose clips know whether they loop.
class Armature : public Rig {
public:
    static void addFile(const std::string& file);
    static void removeFile(const std::string& file);
    /// Null when no registered file has that name.
    template <class T = Armature> static T* create(const std::string& name) {
        const auto blueprint = registered(name);
        return blueprint ? make<T>(blueprint) : nullptr;
    }

    explicit Armature(std::shared_ptr<const Blueprint> blueprint) : Rig(std::move(blueprint), 1) {}

    void play(const std::string& clip, std::optional<bool> loop = {});
    void playWithIndex(std::size_t index, std::optional<bool> loop = {});

private:
    static std::shared_ptr<const Blueprint> registered(const std::string& name);
};

} // namespace engine
