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
        Director::instance().renderer();
        // The driver compiles its shaders at their first use, which is part of the start and not of a screen.
        scene().addChild(make<Sprite>("ui_star.png"));
        scene().addChild(make<ColorLayer>(Color{0, 0, 0, 1}));
        drawFrame();
        sinceLastStep.lapMs();
    }

    void step() override {
        const double touchMs = sinceLastStep.lapMs(); // A screen may have been built under the finger.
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

double startMs() {
    const TemporaryFolder folder;
    Stopwatch watch;
    KeyValueStore::instance().open(folder.path / "save.sqlite");
    Harness harness(kWindow);
    Director::instance().renderer();
    harness.launch();
    Director::instance().draw();
    Director::instance().renderer()->present();
    finishDrawing();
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

MemoryFigures playDays(int days) {
    // Pictures come and go with the frames, so every step is drawn as in play.
    Watcher watcher(1, Watcher::Keep::Nothing);
    setenv("SDL_AUDIODRIVER", "dummy", 1); // Sounds are decoded and mixed as in play, into nothing.
    watcher.sounds->playThrough(openMixerAudio());
    watcher.sounds->keepsRecord = false;
    std::vector<double> peakByDay;
    std::vector<std::string> peakScreenByDay;
    watcher.tracksPeak = std::getenv("TOLVENDI_DEBUG") != nullptr;
    const Robot::Supervision supervision(watcher, [&] {
        if (currentDay() > std::ssize(peakByDay) + 1) {
            if (std::getenv("TOLVENDI_DEBUG")) {
                std::ifstream status("/proc/self/status");
                for (std::string line; std::getline(status, line);) {
                    if (line.starts_with("RssAnon") || line.starts_with("RssFile"))
                        std::fprintf(stderr, "  %s\n", line.c_str());
                }
                const struct mallinfo2 heap = mallinfo2();
                std::fprintf(stderr, "  heap in use %.1f MiB, mapped %.1f MiB, %d nodes\n", heap.uordblks / 1048576.0,
                             heap.hblkhd / 1048576.0, Node::liveCount());
            }
            peakByDay.push_back(takePeakMemory());
            peakScreenByDay.push_back(std::exchange(watcher.peakScreen, {}));
            watcher.peakPages = 0;
        }
    });
    Scenario::named("days").play(watcher, days);
    if (std::getenv("TOLVENDI_DEBUG")) {
        for (std::size_t day = 0; day < peakByDay.size(); ++day) {
            std::fprintf(stderr, "day %zu: %.1f MiB at most, on %s\n", day + 1, peakByDay[day],
                         peakScreenByDay[day].c_str());
        }
    }
    return {std::ranges::max(peakByDay), peakByDay.at(std::min(2, days - 1)), peakByDay.at(days - 1)};
}

} // namespace bench
