// ./run bench: prints each figure beside its floor from the same run, and beside its target. It is no test:
// the figures depend on the machine and on what else it is doing. TOLVENDI_DEBUG=1 also lists each screen.
// --brief takes every measurement once, over one day, with holds of the save of a second and a huge save of 20 MiB,
// so that a test can see each of them through to its figure.
#include "bench/Bench.h"
#include "host/desktop/UserFolders.h"

#include <array>
#include <functional>

using namespace bench;
using engine::format;

namespace {

void report(const char* what, double figure, double limit, const char* unit, const std::string& note = {}) {
    std::printf("%-4s %-34s %8.3f %-4s (at most %.3f)  %s\n", figure <= limit ? "ok" : "MISS", what, figure, unit,
                limit, note.c_str());
}

std::string floorOf(double figure, double floor) { return format("floor %.3f, ratio %.2f", floor, figure / floor); }

/// How much of each measurement to take.
struct Extent {
    int starts = 5;
    int days = 24;
    int stepsPerFrame = 30; ///< In the days that measure memory, which would take hours drawn at every step.
    bool everyScenario = true;
    /// Long enough for the store's pauses between tries to grow as far as they go.
    double holdSeconds = 10;
    /// With a purchase halfway through it, whose tries by then come far apart.
    double lateHoldSeconds = 6;
    /// As large as a damaged card may make a save seem. It is sparse, and takes no room on the disk.
    std::uintmax_t hugeSaveBytes = std::uintmax_t{500} << 20;
};

template <class Measure> double medianOf(int count, Measure measure) {
    std::vector<double> figures(count);
    std::ranges::generate(figures, [&] { return isolated(measure); });
    return median(figures);
}

void measureEngine(double bareFrame) {
    const SpriteFrame frame = isolated(engineFrame);
    report("300 sprites, a frame", frame.ms, 1.2 * bareFrame, "ms", floorOf(frame.ms, bareFrame));
    report("300 sprites, allocations", static_cast<double>(frame.allocations), 0, "");
    const double flush = isolated(flushMs);
    report("a flush of one value", flush, 1, "ms", floorOf(flush, isolated(bareFlushMs)));
}

// The machine may be busier at one moment than at another, so each run is set beside a floor taken just before it.
void measureScreens(const Extent& extent) {
    ScreenFigures worst{};
    std::vector<double> ownWork;
    double busiestRatio = 0, busiestFloor = 0;
    for (const game::Scenario& scenario : game::Scenario::all()) {
        if (!extent.everyScenario && scenario.name != "days") continue;
        for (const int number : extent.everyScenario ? scenario.numbers() : std::vector{extent.days}) {
            const double floor = isolated(bareFrameMs);
            const ScreenFigures run = isolated([&] { return playScreens(scenario, number); });
            ownWork.insert(ownWork.end(), run.ownWorkMs.begin(), run.ownWorkMs.begin() + run.frames);
            for (const auto figure : {&ScreenFigures::drawCalls, &ScreenFigures::openingMs}) {
                (worst.*figure).consider((run.*figure).value, (run.*figure).screen);
            }
            if (run.frameMs.value / floor > busiestRatio) {
                busiestRatio = run.frameMs.value / floor;
                busiestFloor = floor;
                worst.frameMs = run.frameMs;
            }
        }
    }
    report("a frame of the busiest screen", worst.frameMs.value, 1.5 * busiestFloor, "ms",
           floorOf(worst.frameMs.value, busiestFloor) + ", " + worst.frameMs.screen);
    report("draw calls", worst.drawCalls.value, 30, "", worst.drawCalls.screen);
    report("own work a frame, 99th percentile", percentile(ownWork, 0.99), 0.5, "ms",
           format("of %zu frames", ownWork.size()));
    report("opening a screen", worst.openingMs.value, 100, "ms", worst.openingMs.screen);
}

void measureStart(const Extent& extent) {
    const double bare = medianOf(extent.starts, [] { return bareStart().ms; });
    const double start = medianOf(extent.starts, startMs);
    report("start to first frame", start, 1.5 * bare, "ms", floorOf(start, bare));
}

/// Memory grows over the first days, as the screens and their pages are first met.
constexpr int kFirstSettledDay = 3;
/// What the driver's and the mixer's threads hold at a day's end differs by a few hundred KiB from day to day, and
/// resident memory by more, which leaves the slope of 22 days uncertain by about as much as these.
constexpr double kHeapGrowthKiB = 24, kResidentGrowthKiB = 48;

void measureMemory(const Extent& extent) {
    const double bareMiB = isolated(bareStart).peakMiB;
    const MemoryFigures memory = isolated([&] { return playDays(extent.days, extent.stepsPerFrame); });
    report("peak memory over the bare window", memory.peakMiB - bareMiB, 80, "MiB", format("floor %.1f", bareMiB));
    const int first = std::min(kFirstSettledDay, memory.days);
    const std::string days = format("days %d to %d, of each day's end", first, memory.days);
    const auto growth = [&](const std::array<double, kMostDays>& values) {
        return medianSlope(std::span(values).subspan(first - 1, memory.days - first + 1));
    };
    report("live heap, growth a day", growth(memory.heapKiB), kHeapGrowthKiB, "KiB", days);
    report("resident memory, growth a day", growth(memory.residentKiB), kResidentGrowthKiB, "KiB", days);

    double bytes = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(desktop::assetRoot() / "res")) {
        if (file.is_regular_file()) bytes += static_cast<double>(file.file_size());
    }
    report("baked assets", bytes / 1e6, 25, "MB");
}

/// How much longer than without a hold a frame may take for the save's sake: less than a third of a frame's time.
constexpr double kHeldFrameSlackMs = 5;

void measureSave(const Extent& extent) {
    const HeldFrames floor = isolated([&] { return playThroughAHold(extent.holdSeconds, false); });
    const HeldFrames held = isolated([&] { return playThroughAHold(extent.holdSeconds, true); });
    report("longest frame, the save held", held.longestMs, floor.longestMs + kHeldFrameSlackMs, "ms",
           format("floor %.3f; %.0f s held, a purchase a frame; in the store %.3f ms a frame and %.3f at most, "
                  "floor %.3f and %.3f",
                  floor.longestMs, extent.holdSeconds, held.storeMsAFrame, held.longestInStoreMs, floor.storeMsAFrame,
                  floor.longestInStoreMs));
    const Saving saving = isolated([&] { return savedAfterAHold(extent.lateHoldSeconds); });
    report("a purchase saved after a hold", saving.ms, 500, "ms",
           format("%s, made %.1f s before the end of a %.1f s hold", saving.saved ? "saved" : "NOT SAVED",
                  extent.lateHoldSeconds / 2, extent.lateHoldSeconds));

    const game::TemporaryFolder folder;
    const std::filesystem::path intact = folder.path / "intact.sqlite", damaged = folder.path / "damaged.sqlite";
    writeLargeSave(intact);
    writeHugeDamagedSave(intact, damaged, extent.hugeSaveBytes);
    const SaveStart fromIntact = isolated([&] { return startFrom(intact); });
    const SaveStart fromDamaged = isolated([&] { return startFrom(damaged); });
    const std::string huge = format("%ju MiB", extent.hugeSaveBytes >> 20);
    report("start, a huge damaged save", fromDamaged.ms - fromIntact.ms, 2000, "ms",
           format("over the intact's %.0f, %s", fromIntact.ms, huge.c_str()));
    report("peak memory, a huge damaged save", fromDamaged.peakMiB - fromIntact.peakMiB, 64, "MiB",
           format("over the intact's %.1f, %s", fromIntact.peakMiB, huge.c_str()));
    const bool kept = fromDamaged.day == kSavedDay && fromDamaged.coins == kSavedCoins;
    report("progress lost, a huge damaged save", kept ? 0 : 1, 0, "",
           format("day %d and %d coins after it, of %d and %d", fromDamaged.day, fromDamaged.coins, kSavedDay,
                  kSavedCoins));
}

} // namespace

int main(int argc, char** argv) try {
    std::vector<std::string_view> groups(argv + 1, argv + argc);
    Extent extent;
    if (std::erase(groups, "--brief")) {
        extent = {.starts = 1,
                  .days = 1,
                  .everyScenario = false,
                  .holdSeconds = 1,
                  .lateHoldSeconds = 0.6,
                  .hugeSaveBytes = std::uintmax_t{20} << 20};
    }
    const std::array<std::pair<std::string_view, std::function<void()>>, 5> known{{
        {"engine", [] { measureEngine(isolated(bareFrameMs)); }},
        {"screens", [&] { measureScreens(extent); }},
        {"start", [&] { measureStart(extent); }},
        {"memory", [&] { measureMemory(extent); }},
        {"save", [&] { measureSave(extent); }},
    }};
    // A group it does not know is told before anything is measured, as ./run tells a wrong word.
    for (const std::string_view group : groups) {
        if (std::ranges::find(known, group, &decltype(known)::value_type::first) != known.end()) continue;
        std::string names;
        for (const auto& [name, measure] : known) names += " " + std::string(name);
        std::fprintf(stderr, "bench: unknown group %s; the groups are%s, and --brief\n", std::string(group).c_str(),
                     names.c_str());
        return 2;
    }
    for (const auto& [name, measure] : known) {
        if (groups.empty() || std::ranges::find(groups, name) != groups.end()) measure();
    }
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
}
