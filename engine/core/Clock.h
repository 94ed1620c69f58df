// The fixed step, and the two things from outside that make runs differ: wall clock and random seed.
#pragma once

#include <ctime>
#include <functional>

namespace engine {

inline constexpr float kStep = 1.f / 60;
/// Sums of steps miss round durations by rounding; what is this close to due is due.
inline constexpr float kTimeSlack = 1e-3f;

std::time_t wallClock();
std::tm localTime();
void setWallClock(std::function<std::time_t()> clock);

/// The wall clock, unless a seed was set.
unsigned randomSeed();
void setRandomSeed(unsigned seed);

/// Turns real time into whole steps, giving up on time that it cannot catch up with.
class StepCounter {
public:
    static constexpr int kMaxCatchUp = 5;

    int stepsFor(double elapsedSeconds);
    double secondsUntilNextStep() const { return kStep - owed_; }

private:
    double owed_ = 0;
};

} // namespace engine
