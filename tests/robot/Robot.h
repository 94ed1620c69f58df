// A player for the real game. It may look at the scene to decide what to do, but it acts only by
// touches and the back key, so it fails on whatever a child could not reach.
#pragma once

#include "Classes/stations/StationForm.h"
#include "tests/support/Harness.h"

#include <set>
#include <stdexcept>

namespace game {

struct RobotFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Robot : public Harness {
public:
    /// The robot's photos go to a home folder of its own, and it finds no program to share them with.
    explicit Robot(desktop::PixelSize size = {960, 640}, unsigned seed = 1);

    /// Has something checked after each of the robot's steps, for as long as it lives.
    class Supervision {
    public:
        Supervision(Robot& robot, Callback check) : robot(robot) { robot.checks.push_back(std::move(check)); }
        Supervision(const Supervision&) = delete;
        Supervision& operator=(const Supervision&) = delete;
        ~Supervision() { robot.checks.pop_back(); }

    private:
        Robot& robot;
    };

    /// Fails on an error in the log, and after a minute of game time without progress.
    void step() override;
    [[noreturn]] void fail(const std::string& reason) const { throw RobotFailure(reason); }
    void require(bool condition, const std::string& otherwise) const {
        if (!condition) fail(otherwise);
    }
    /// Fails the run unless a move had the effect that it shows, naming the window, the move and the seed:
    ///     robot.expect(till.total() == before + price, "scanning the milk", "the till did not add its price");
    void expect(bool effect, const std::string& move, const std::string& missing) const;
    /// Another screen, another item done and another job count as progress by themselves.
    void madeProgress() { lastProgress = gameSeconds(); }
    std::string whereabouts() const;
    /// The class of the screen on top, whether it has a script or not.
    std::string screenName() const;

    /// Lets the script of whichever screen is on top make its moves until `done`.
    void playUntil(const std::function<bool()>& done);
    /// Stops after that long, whatever a script is in the middle of, or when `done`. A finger may still be down.
    void playFor(float seconds, const std::function<bool()>& done = {});
    void waitUntil(const std::function<bool()>& done);
    /// The top screen that has a script, or null.
    Node* topScreen() const;

    /// A point where a finger would get this widget now. None while it is hidden, switched off, covered,
    /// off the screen, or too small for a child.
    std::optional<Vec2> reach(const Widget* widget) const;
    /// The widget of that name in the running scene that can be reached, or null.
    Widget* reachable(std::string_view name) const;

    // These return false, and do nothing, when the widget cannot be reached.
    bool tap(const Widget* widget);
    bool tap(std::string_view name) { return tap(reachable(name)); }
    /// Puts the finger down on it.
    bool grab(const Widget* widget);
    /// `midway` is called once, with the widget in the hand.
    bool drag(const Widget* widget, Vec2 destination, const Callback& midway = {});
    /// Onto its target, which it must not touch while it rests.
    bool drag(const ItemWidget* item, const Callback& midway = {});

    /// Waits until the widget of that name can be reached, and taps it.
    void waitAndTap(std::string_view name);
    /// Moves the finger that is down, at a finger's speed.
    void slideTo(Vec2 destination);
    void letGo();

    /// Takes the gallery's picture of that name, `settle` seconds from now, unless it has it or is not asked for any.
    void shot(const std::string& name, float settle = 0);
    std::filesystem::path galleryFolder;

    /// The day's job, counted from 1, whose customer is sent away; 0 for none.
    int jobToRefuse = 0;
    /// Whether it buys and tries out departments while the customers wait.
    bool explores = false;
    /// The windows that it has played to their end.
    std::set<WINDOW_ID> finishedWindows;
    /// The names of the hall's tools that have cleaned its floor.
    std::set<std::string> cleaningTools;

protected:
    void checkProgress();

private:
    std::string situation() const;

    TemporaryFolder home;
    WINDOW_ID lastWindow = WINDOW_ID_NONE;
    std::vector<Callback> checks;
    Vec2 finger;
    double lastProgress = 0;
    std::string lastSituation;
    std::set<std::string> shotsTaken;
};

/// How the robot plays one kind of screen. A script makes one move, or none, and returns: it is called
/// again for as long as its screen is on top, and so can take over at any point.
///     const Script<GoodsForm> script([](Robot& robot, GoodsForm& form) { ... });
struct AnyScript {
    std::function<bool(const Node&)> plays;
    std::function<void(Robot&, Node&)> move;
    static std::vector<AnyScript>& all();
};

template <class Screen> struct Script {
    explicit Script(std::function<void(Robot&, Screen&)> move) {
        AnyScript::all().push_back({[](const Node& node) { return dynamic_cast<const Screen*>(&node) != nullptr; },
                                    [move](Robot& robot, Node& node) { move(robot, static_cast<Screen&>(node)); }});
    }
};

/// A whole run, from the launch on: `./run robot NAME NUMBER`.
struct Scenario {
    std::string name;
    std::string usage;
    std::function<void(Robot&, int number)> play;
    /// The numbers that the tests and the gallery run it with.
    std::function<std::vector<int>()> numbers;

    static std::vector<Scenario>& all();
    static bool add(Scenario scenario);
    static const Scenario& named(std::string_view name);
};

/// What a script remembers of one visit to its screen; it is called afresh for every move. A screen may be made at
/// the address of one met before, so `isNew` says what a screen that has just opened shows.
///     Visit& visit = memoryOf<Visit>(form, form.getStep() == Step::OvenCold);
template <class Memory, class Screen> Memory& memoryOf(const Screen& screen, bool isNew = false) {
    static Memory memory;
    static const Screen* met = nullptr;
    if (met != &screen || isNew) {
        memory = {};
        met = &screen;
    }
    return memory;
}

/// How many of the station's items are done.
int doneItems(const StationForm& station);

} // namespace game
