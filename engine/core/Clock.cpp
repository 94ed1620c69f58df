#include "engine/core/Clock.h"

#include <cmath>
#include <optional>

namespace engine {
namespace {

std::function<std::time_t()> suppliedClock;
std::optional<unsigned> suppliedSeed;

} // namespace

std::time_t wallClock() { return suppliedClock ? suppliedClock() : std::time(nullptr); }

std::tm localTime() {
    const std::time_t now = wallClock();
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}

void setWallClock(std::function<std::time_t()> clock) { suppliedClock = std::move(clock); }

unsigned randomSeed() { return suppliedSeed.value_or(static_cast<unsigned>(wallClock())); }

void setRandomSeed(unsigned seed) { suppliedSeed = seed; }

int StepCounter::stepsFor(double elapsedSeconds) {
    // A 60 Hz display jitters around one step; taken literally it would run none and two in turn.
    constexpr double kJitter = 0.001;
    owed_ += std::abs(elapsedSeconds - kStep) < kJitter ? kStep : elapsedSeconds;
    const double due = std::floor(owed_ / kStep);
    owed_ -= due * kStep;
    return due > kMaxCatchUp ? kMaxCatchUp : static_cast<int>(due);
}

} // namespace engine
