/*
 * Runs callbacks as time is fed in by steps. A new timer stays idle until it is armed; from then
 * on each step adds to its elapsed time and calls it back once that reaches the interval.
 * Cancelling only sets a mark, and the end of a step erases the marked timers.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Scheduler::schedule(std::string_view key, float interval, Callback callback) {
    add(key, interval, true, std::move(callback));
}

void Scheduler::scheduleOnce(std::string_view key, float delay, Callback callback) {
    add(key, delay, false, std::move(callback));
}

void Scheduler::add(std::string_view key, float interval, bool repeats, Callback callback) {
    // Must come before the new timer is added, or it would be cancelled too.
    unschedule(key);
    timers_.push_back(std::make_unique<Timer>(Timer{std::string(key), interval, repeats, std::move(callback)}));
}

void Scheduler::unschedule(std::string_view key) {
    for (const auto& timer : timers_) timer->cancelled |= timer->key == key;
}

void Scheduler::unscheduleAll() {
    for (const auto& timer : timers_) timer->cancelled = true;
}

bool Scheduler::isScheduled(std::string_view key) const {
    return std::ranges::any_of(timers_, [&](const auto& timer) { return !timer->cancelled && timer->key == key; });
}

void Scheduler::arm() {
    for (const auto& timer : timers_) timer->armed = true;
}

void Scheduler::advance(float dt) {
    // NOLINTNEXTLINE(modernize-loop-convert): a callback may add timers.
    for (std::size_t i = 0, count = timers_.size(); i < count; ++i) {
        Timer& timer = *timers_[i];
        if (timer.cancelled || !timer.armed) continue;
        timer.elapsed += dt;
        if (timer.elapsed < timer.interval - kTimeSlack) continue;
        // Carries the overshoot over: at 0.5 with steps of 0.2 the timer fires at 0.6 and keeps
        // 0.1. A step as long as the interval or longer fires once and keeps nothing.
        timer.elapsed = timer.interval > dt ? timer.elapsed - timer.interval : 0;
        // Set before the callback, so that an unschedule made inside it is not overwritten.
        timer.cancelled = !timer.repeats;
        timer.callback();
    }
    std::erase_if(timers_, [](const auto& timer) { return timer->cancelled; });
}

} // namespace engine
