// The keyed timers of one target. Every node has its own; the director keeps those of other targets.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Callback = std::function<void()>;

class Scheduler {
public:
    /// Calls back every `interval` seconds, or on every step for 0. Replaces a timer of the same key.
    void schedule(std::string_view key, float interval, Callback callback);
    void scheduleOnce(std::string_view key, float delay, Callback callback);
    void unschedule(std::string_view key);
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;

    bool empty() const { return timers_.empty(); }
    /// Lets the timers that exist now take part in the next `advance`.
    void arm();
    void advance(float dt);

private:
    struct Timer {
        std::string key;
        float interval;
        bool repeats;
        Callback callback;
        float elapsed = 0;
        bool armed = false;
        bool cancelled = false;
    };

    void add(std::string_view key, float interval, bool repeats, Callback callback);

    // Cancelled timers are only marked, since one of them may be in the middle of its callback.
    std::vector<std::unique_ptr<Timer>> timers_;
};

} // namespace engine
