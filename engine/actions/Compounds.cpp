// The actions that are made of other actions.
#include "engine/actions/Actions.h"

#include "engine/core/Clock.h"

namespace engine {
namespace {

// Passes the unused part of a step on to the next action, so no time is lost between them. With a
// step of 0.25 and a first action that needs 0.1, the second starts at once and advances by 0.15.
// An empty list hands the whole step back.
class Sequence final : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}

    void start(Node& node) override {
        current_ = 0;
        if (!steps_.empty()) steps_.front()->start(node);
    }

    Leftover advance(ActionRun& run, float dt) override {
        while (current_ < steps_.size()) {
            const Leftover leftover = steps_[current_]->advance(run, dt);
            // After a stop the next action must not start, even if this one is over.
            if (!leftover || run.stopped) return std::nullopt;
            dt = *leftover;
            if (++current_ < steps_.size()) steps_[current_]->start(run.node);
        }
        return dt;
    }

private:
    std::vector<ActionPtr> steps_;
    std::size_t current_ = 0;
};

class Spawn final : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> parts) : parts_(std::move(parts)), finished_(parts_.size()) {}

    void start(Node& node) override {
        finished_.assign(parts_.size(), false);
        for (const ActionPtr& part : parts_) part->start(node);
    }

    Leftover advance(ActionRun& run, float dt) override {
        // Each unfinished part gets the full step, and the smallest leftover counts: parts that
        // need 0.2 and 0.4 of a 0.5 step leave 0.1. With no parts the whole step is left.
        Leftover least = dt;
        for (std::size_t i = 0; i < parts_.size() && !run.stopped; ++i) {
            if (finished_[i]) continue;
            const Leftover leftover = parts_[i]->advance(run, dt);
            finished_[i] = leftover.has_value();
            least = std::min(least, leftover); // "Still going" sorts below every number.
        }
        return least;
    }

private:
    std::vector<ActionPtr> parts_;
    std::vector<bool> finished_;
};

class Repeat final : public Action {
public:
    Repeat(std::optional<int> times, ActionPtr action) : times_(times), action_(std::move(action)) {}

    void start(Node& node) override {
        done_ = 0;
        action_->start(node);
    }

    Leftover advance(ActionRun& run, float dt) override {
        // The first pass may merely finish a round begun in an earlier step, so its using little
        // time proves nothing. Only a round begun in this call can show that the action takes no
        // time.
        for (bool freshRound = false; !times_ || done_ < *times_; freshRound = true) {
            const Leftover leftover = action_->advance(run, dt);
            if (!leftover || run.stopped) return std::nullopt;
            // An endless repeat does not count its rounds, so the number cannot overflow.
            if (times_) ++done_;
            action_->start(run.node);
            // An endless action that takes no time would never give the step back.
            if (!times_ && freshRound && *leftover > dt - kTimeSlack) return std::nullopt;
            dt = *leftover;
        }
        return dt;
    }

private:
    std::optional<int> times_;
    int done_ = 0;
    ActionPtr action_;
};

} // namespace

ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }

ActionPtr spawn(std::vector<ActionPtr> parts) { return std::make_unique<Spawn>(std::move(parts)); }

ActionPtr repeat(int times, ActionPtr action) { return std::make_unique<Repeat>(times, std::move(action)); }

// It never gives a leftover, so whatever follows it in a sequence is not reached.
ActionPtr repeatForever(ActionPtr action) { return std::make_unique<Repeat>(std::nullopt, std::move(action)); }

} // namespace engine
