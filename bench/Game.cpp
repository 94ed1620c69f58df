// The real game, played by the robot and drawn.
#include "Classes/Entity/Progress.h"
#include "bench/Bench.h"
#include "engine/audio/MixerAudio.h"

#include <malloc.h>

#include <fstream>

namespace bench {
namespace {

using namespace game;

/// Draws every so many steps, and whenever another screen has come up. It times the frames unless told to keep
/// nothing, as when it measures memory, which its samples would add to.
class Watcher : public Robot {
public:
    struct Samples {
        std::vector<double> frameMs;
        double drawCalls = 0, openingMs = 0;
    };
    enum class Keep { Samples, Nothing };

    explicit Watcher(int stepsPerFrame, Keep keep = Keep::Samples)
        : Robot(kWindow), stepsPerFrame(stepsPerFrame), keepsSamples(keep == Keep::Samples) {
        sounds->keepsRecord = false; // Nothing here reads it, and it grows with every sound.
        Director::instance().renderer();
        // The driver compiles its shaders at their first use, which is part of the start and not of a screen.
        scene().addChild(make<Sprite>("ui_star.png"));
        scene().addChild(make<ColorLayer>(Color{0, 0, 0, 1}));
        drawFrame();
        sinceLastStep.lapMs();
    }

    void step() override {
        const double touchMs = sinceLastStep.lapMs(); // A screen may have been built under the finger.
        countSceneTime();
        Stopwatch watch;
        Harness::step();
        const double stepMs = watch.lapMs();
        checkProgress();

        const std::string name = screenName();
        const bool isNew = name != lastName;
        if (isNew || ++steps % stepsPerFrame == 0) {
            const auto [batchMs, driverMs] = drawFrame();
            if (keepsSamples) {
                Samples& screen = screens[name];
                screen.drawCalls = std::max<double>(screen.drawCalls, Director::instance().renderer()->drawCalls());
                screen.openingMs = std::max(screen.openingMs, lastStepMs + touchMs + stepMs + batchMs + driverMs);
                if (!isNew) screen.frameMs.push_back(stepMs + batchMs + driverMs);
                if (!isNew) ownWorkMs.push_back(stepMs + batchMs);
            }
        }
        if (tracksPeak) {
            long pages = 0, resident = 0;
            std::ifstream("/proc/self/statm") >> pages >> resident;
            if (resident > peakPages) {
                peakPages = resident;
                peakScreen = name;
            }
        }
        lastName = name;
        lastStepMs = isNew ? 0 : touchMs + stepMs; // A scene is built a step before it is shown.
        sinceLastStep.lapMs();
    }

    /// Draws the screen as it stands, without a step, until the renderer has let go of every page that it does not
    /// show, as it does a second after their last drawing. What is in memory then does not depend on what was drawn
    /// before.
    static void settle() {
        constexpr int kFrames = 90;
        for (int frame = 0; frame < kFrames; ++frame) drawFrame();
    }

    std::map<std::string, Samples> screens;
    std::vector<double> ownWorkMs;
    bool tracksPeak = false; ///< Where the memory of the process peaks, for a look at what it holds there.
    long peakPages = 0;
    std::string peakScreen;

private:
    static std::pair<double, double> drawFrame() {
        Stopwatch watch;
        Director::instance().draw();
        const double batchMs = watch.lapMs(); // SDL only queues until the frame is presented.
        Director::instance().renderer()->present();
        finishDrawing();
        return {batchMs, watch.lapMs()};
    }

    int stepsPerFrame;
    bool keepsSamples;
    long steps = 0;
    std::string lastName;
    double lastStepMs = 0;
    Stopwatch sinceLastStep;
};

} // namespace

void ScreenFigures::Worst::consider(double candidate, const std::string& name) {
    if (candidate <= value) return;
    value = candidate;
    std::snprintf(screen, sizeof screen, "%s", name.c_str());
}

std::unique_ptr<Harness> launchOn(const std::filesystem::path& save) {
    KeyValueStore::instance().open(save);
    auto harness = std::make_unique<Harness>(kWindow);
    Director::instance().renderer();
    harness->launch();
    Director::instance().draw();
    Director::instance().renderer()->present();
    finishDrawing();
    return harness;
}

double startMs() {
    const TemporaryFolder folder;
    Stopwatch watch;
    const std::unique_ptr<Harness> game = launchOn(folder.path / "save.sqlite");
    return watch.lapMs();
}

ScreenFigures playScreens(const Scenario& scenario, int number) {
    Watcher watcher(15);
    scenario.play(watcher, number);
    ScreenFigures figures{};
    for (const auto& [name, screen] : watcher.screens) {
        if (std::getenv("TOLVENDI_DEBUG")) {
            std::fprintf(stderr, "%s %d, %s: %.1f ms a frame, %.0f calls, %.0f ms at most\n", scenario.name.c_str(),
                         number, name.c_str(), median(screen.frameMs), screen.drawCalls, screen.openingMs);
        }
        figures.frameMs.consider(median(screen.frameMs), name);
        figures.drawCalls.consider(screen.drawCalls, name);
        figures.openingMs.consider(screen.openingMs, name);
    }
    figures.frames = std::min(watcher.ownWorkMs.size(), figures.ownWorkMs.size());
    std::copy_n(watcher.ownWorkMs.begin(), figures.frames, figures.ownWorkMs.begin());
    return figures;
}

MemoryFigures playDays(int days, int stepsPerFrame) {
    Watcher watcher(stepsPerFrame, Watcher::Keep::Nothing);
    setenv("SDL_AUDIODRIVER", "dummy", 1); // Sounds are decoded and mixed as in play, into nothing.
    watcher.sounds->playThrough(openMixerAudio());
    const bool debugging = std::getenv("TOLVENDI_DEBUG") != nullptr;
    watcher.tracksPeak = debugging;
    MemoryFigures figures{};
    Stopwatch day;
    const Robot::Supervision supervision(watcher, [&] {
        if (currentDay() <= figures.days + 1 || figures.days == kMostDays) return;
        Watcher::settle();
        const struct mallinfo2 heap = mallinfo2();
        long pages = 0, resident = 0;
        std::ifstream("/proc/self/statm") >> pages >> resident;
        const double peakMiB = takePeakMemory();
        figures.peakMiB = std::max(figures.peakMiB, peakMiB);
        figures.heapKiB[figures.days] = static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
        figures.residentKiB[figures.days] = static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / 1024;
        ++figures.days;
        if (debugging) {
            std::fprintf(
                stderr,
                "day %d, ending on %s: heap %.0f KiB, %.0f KiB of it mapped, resident %.0f KiB, %d nodes, %zu notices; "
                "%.1f MiB at most, on %s; %.0f s\n",
                figures.days, watcher.screenName().c_str(), figures.heapKiB[figures.days - 1],
                static_cast<double>(heap.hblkhd) / 1024, figures.residentKiB[figures.days - 1], Node::liveCount(),
                watcher.notices.size() + watcher.errors.size(), peakMiB, std::exchange(watcher.peakScreen, {}).c_str(),
                day.lapMs() / 1000);
            watcher.peakPages = 0;
        }
    });
    Scenario::named("days").play(watcher, days);
    return figures;
}

} // namespace bench
