// What the measurements share. Each runs in a process of its own and is printed beside its floor.
#pragma once

#include "tests/robot/Robot.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace bench {

inline constexpr desktop::PixelSize kWindow{1280, 720};
inline constexpr int kSprites = 300;
inline constexpr int kSpritePixels = 96;

class Stopwatch {
public:
    /// Since the last lap.
    double lapMs() {
        const auto now = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::milli>(now - std::exchange(start, now)).count();
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

inline double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}
inline double median(std::vector<double> values) { return percentile(std::move(values), 0.5); }

/// How much `values` grow from one to the next, robustly: the median of the slopes between every two of them (Theil
/// and Sen), leaving out the pairs that the largest change from one value to the next comes between. A plain median
/// would follow a single step in the middle, such as memory that the driver keeps once, for half of its pairs and
/// so report a steady growth; this way a single step weighs no more than a value off the line.
inline double medianSlope(std::span<const double> values) {
    const auto change = [&](std::size_t after) { return std::abs(values[after] - values[after - 1]); };
    std::size_t step = 1; // The first value after the largest change.
    for (std::size_t i = 2; i < values.size(); ++i) {
        if (change(i) > change(step)) step = i;
    }
    std::vector<double> slopes;
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = i + 1; j < values.size(); ++j) {
            const bool acrossTheStep = i < step && j >= step && values.size() > 2; // Two values have but one pair.
            if (!acrossTheStep) slopes.push_back((values[j] - values[i]) / static_cast<double>(j - i));
        }
    }
    return median(std::move(slopes));
}

/// Runs `measure` in a fresh process and returns what it returns, which must be plain data.
template <class Measure> auto isolated(Measure measure) {
    decltype(measure()) result{};
    int ends[2];
    std::fflush(stdout);
    if (pipe(ends) != 0) std::abort();
    if (fork() == 0) {
        result = measure();
        _exit(write(ends[1], &result, sizeof result) == sizeof result ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    close(ends[1]);
    std::size_t received = 0;
    for (ssize_t count = 1; count > 0; received += count) {
        count =
            std::max<ssize_t>(read(ends[0], reinterpret_cast<char*>(&result) + received, sizeof result - received), 0);
    }
    close(ends[0]);
    wait(nullptr);
    if (received != sizeof result) throw std::runtime_error("a measurement crashed");
    return result;
}

/// Waits until the driver has really drawn what it was given.
void finishDrawing();
/// The most memory that this process has had since the last call, in MiB.
double takePeakMemory();
/// Where the sprite of that number is in that frame, in pixels.
engine::Vec2 spritePosition(int sprite, int frame);
engine::Image backdropImage();
engine::Image spriteImage();

// Floors.cpp: SDL and SQLite alone.
double bareFrameMs();
struct BareStart {
    double ms, peakMiB;
};
BareStart bareStart();
double bareFlushMs();

// Engine.cpp
struct SpriteFrame {
    double ms;
    long allocations;
};
SpriteFrame engineFrame();
double flushMs();

// Game.cpp
/// The game started on that save as its desktop host starts it, up to its first frame, drawn.
std::unique_ptr<game::Harness> launchOn(const std::filesystem::path& save);
double startMs();
struct ScreenFigures {
    struct Worst {
        double value;
        char screen[48];
        void consider(double candidate, const std::string& name);
    };
    Worst frameMs, drawCalls, openingMs;
    std::array<float, 8192> ownWorkMs;
    std::size_t frames;
};
ScreenFigures playScreens(const game::Scenario& scenario, int number);
inline constexpr int kMostDays = 64;
struct MemoryFigures {
    double peakMiB;
    int days;
    /// At the end of each day: the heap's blocks in use, the large ones mapped apart among them, and all that the
    /// process has in memory.
    std::array<double, kMostDays> heapKiB, residentKiB;
};
/// Days from a fresh install, at most `kMostDays`, with every sound mixed. A frame is drawn every so many steps and
/// whenever another screen comes up.
MemoryFigures playDays(int days, int stepsPerFrame);

// Save.cpp: the game in real time while another program holds its save, as a backup tool may, and a start from a
// damaged save.
struct HeldFrames {
    double longestMs;
    /// In the store: its tries again and the purchases' flushes.
    double storeMsAFrame, longestInStoreMs;
};
/// `seconds` of play with a purchase in every frame, the save held by another program throughout, or not at all.
HeldFrames playThroughAHold(double seconds, bool held);
struct Saving {
    bool saved;
    double ms;
};
/// How long after the end of a hold of `seconds` a purchase made halfway through it is on the file.
Saving savedAfterAHold(double seconds);
/// About 2,000 values, among them the day and the coins that `SaveStart` looks for, written through the store.
void writeLargeSave(const std::filesystem::path& file);
/// The copy of `intact` that a damaged card may leave: its header no longer vouches for its page count, so SQLite
/// takes the count from the file's size, which is `bytes`, sparse.
void writeHugeDamagedSave(const std::filesystem::path& intact, const std::filesystem::path& damaged,
                          std::uintmax_t bytes);
struct SaveStart {
    double ms, peakMiB;
    int day, coins;
};
inline constexpr int kSavedDay = 7, kSavedCoins = 1234;
SaveStart startFrom(const std::filesystem::path& save);

} // namespace bench
