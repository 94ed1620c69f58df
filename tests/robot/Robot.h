// A player for the real game. It may look at the scene to decide what to do, but it acts only by
// touches and the back key, so it fails on whatever a child could not reach.
#pragma once

#include "Classes/stations/StationForm.h"
#include "tests/support/Harness.h"

#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <typeinfo>

namespace game {

class Ledger;
class Ear;
class ChangeRecord;

struct RobotFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Robot : public Harness {
public:
    /// The robot's photos go to a home folder of its own, and it finds no program to share them with.
    explicit Robot(desktop::PixelSize size = {960, 640}, unsigned seed = 1);
    ~Robot() override;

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
    /// Fails the run in one line that names the window, the move under way and the seed.
    [[noreturn]] void fail(const std::string& reason) const { fail(doing, reason); }
    void require(bool condition, const std::string& otherwise) const {
        if (!condition) fail(otherwise);
    }
    /// Fails the run unless a move had the effect that it shows, naming the window, the move and the seed:
    ///     robot.expect(till.total() == before + price, "scanning the milk", "the till did not add its price");
    void expect(bool effect, const std::string& move, const std::string& missing) const {
        if (!effect) fail(move, missing);
    }
    /// The line that a failure of this move would be.
    std::string failureLine(const std::string& move, const std::string& reason) const;
    /// The line of a failure, or of any other error that ended the run, named as a failure is.
    std::string failureLine(const std::exception& error) const;
    /// Names what it does now, for the failures to come: each touch names itself, and a player of its own, as the
    /// toddler, names its moves.
    void nowDoing(std::string move) { doing = std::move(move); }
    const std::string& currentMove() const { return doing; }

    /// The node of that name under `root`, which must be a `T`: anything else, or nothing, fails `move`. Unlike
    /// `Node::find`, it leaves no stand-in in the game.
    ///     auto& list = robot.widget<ListView>(form, "List_Tools", move);
    template <class T = Widget> T& widget(Node& root, std::string_view name, const std::string& move) const {
        Node* found = root.seek(name);
        if (!found) fail(move, format("there is no %.*s", static_cast<int>(name.size()), name.data()));
        return as<T>(found, move);
    }
    /// The node, which must be a `T`: anything else, or null, fails `move`.
    template <class T> T& as(Node* node, const std::string& move) const {
        if (auto* found = dynamic_cast<T*>(node)) return *found;
        fail(move, node ? format("%s is of kind %s, not %s", node->name().c_str(), kindOf(*node).c_str(),
                                 kindOf(typeid(T)).c_str())
                        : format("there is no %s", kindOf(typeid(T)).c_str()));
    }
    template <class T> const T& as(const Node* node, const std::string& move) const {
        return as<T>(const_cast<Node*>(node), move);
    }
    static std::string kindOf(const Node& node) { return kindOf(typeid(node)); }
    static std::string kindOf(const std::type_info& type);

    /// Another screen, another item done and another job count as progress by themselves.
    void madeProgress() { lastProgress = gameSeconds(); }
    /// Game time during which the game's scene ran: it stands still in the background and under the host's screens.
    double sceneRunSeconds() const { return sceneSeconds; }
    std::string whereabouts() const;
    /// The class of the screen on top, whether it has a script or not.
    std::string screenName() const;

    /// Each wait ends by then, in game time, unless it is given a deadline of its own.
    static constexpr double kLongestWait = 60;
    /// Longer than any window or day takes, a day being about 5 minutes.
    static constexpr double kLongestPlay = 900;

    /// Lets the script of whichever screen is on top make its moves until `done`, and fails saying `missing` if
    /// that has not come after `seconds` of game time.
    void playUntil(const std::function<bool()>& done, const std::string& missing = "the play did not get there",
                   double seconds = kLongestPlay);
    /// Stops after that long, whatever a script is in the middle of, or when `done`. A finger may still be down.
    void playFor(float seconds, const std::function<bool()>& done = {});
    void waitUntil(const std::function<bool()>& done, const std::string& missing = "what it waited for did not come",
                   double seconds = kLongestWait);
    /// The top screen that has a script, or null.
    Node* topScreen() const;

    /// A point where a finger would get this widget now. None while it is hidden, switched off, covered,
    /// off the screen, or too small for a child.
    std::optional<Vec2> reach(const Widget* widget) const;
    /// The widget of that name in the running scene that can be reached, or null.
    Widget* reachable(std::string_view name) const;

    // These return false, and do nothing, when the widget cannot be reached.
    /// Also false when another window or scene came while the finger was down, which took the touch away.
    bool tap(const Widget* widget);
    bool tap(std::string_view name) { return tap(reachable(name)); }
    /// Taps it and leaves the game's answer to the steps after the move, so that a script ends its move on it: a
    /// screen that the tap replaces then ends as its scene does, not when the robot lets go of it.
    bool tapAndEndTheMove(std::string_view name);
    /// Puts the finger down on it.
    bool grab(const Widget* widget);
    /// `midway` is called once, with the widget in the hand.
    bool drag(const Widget* widget, Vec2 destination, const Callback& midway = {});
    /// Onto its target, which it must not touch while it rests.
    bool drag(const ItemWidget* item, const Callback& midway = {});

    /// Waits until the widget of that name can be reached, and taps it.
    void waitAndTap(std::string_view name, double seconds = kLongestWait);
    /// Moves the finger that is down, at a finger's speed.
    void slideTo(Vec2 destination);
    void letGo();
    /// Touch as `Harness` does, and book what the touch does to what the finger holds.
    void press(Vec2 world, FingerId finger = 0);
    void moveFinger(Vec2 world, FingerId finger = 0);
    void lift(Vec2 world, FingerId finger = 0);
    void click(Vec2 world) {
        press(world);
        lift(world);
    }
    /// Coins that a test gives by hand, as no child could: into the save, and into the robot's books.
    void giveCoins(int coins);
    /// Opens the window as `Harness::openWindow` does, and books its department as given by hand.
    void openWindow(WINDOW_ID id, int roleId = 0);

    /// Takes the gallery's picture of that name, `settle` seconds from now, unless it has it or is not asked for any.
    void shot(const std::string& name, float settle = 0);
    std::filesystem::path galleryFolder;
    /// The name that a shot is kept under, or none to skip it; its own by default. A run that passes screens which
    /// another run shoots keeps only pictures of its own.
    std::function<std::string(const std::string&)> shotName;

    /// The items in an order of the seed's, so that no check leans on one habit of the robot's: which customer it
    /// serves first, which department it tries, which piece it takes.
    template <class T> std::vector<T> inSomeOrder(std::vector<T> items) {
        std::ranges::shuffle(items, choices);
        return items;
    }

    /// The day's job, counted from 1, whose customer is sent away; 0 for none.
    int jobToRefuse = 0;
    /// Whether it buys and tries out departments while the customers wait.
    bool explores = false;
    /// Whether it looks over what the screens show; a test that sets the game's state by hand, as no child could,
    /// may stop it.
    bool looksOver = true;
    /// The windows that it has played to their end; and how often each was done, as the game counts a work: a
    /// station that leads to a celebration is done once the celebration closes by its own button.
    std::set<WINDOW_ID> finishedWindows;
    std::map<WINDOW_ID, int> timesFinished;
    /// How long the current window has been there, in game time; 0 in the moment it has come.
    double secondsInWindow() const { return window() == lastWindow ? gameSeconds() - windowCame : 0; }
    /// The names of the hall's tools that have cleaned its floor.
    std::set<std::string> cleaningTools;
    /// What the child did and what it is worth, whoever played, as the robot counted it.
    Ledger& ledger() const { return *books; }
    /// Records from now on what changes on the screens, and what their tables read (Changes.h).
    void recordChanges();
    /// Null unless it records them.
    const ChangeRecord* changeRecord() const { return changes.get(); }

protected:
    void checkProgress();
    /// Counts a step of game time toward the scene's clock, unless the game stands still: `step` does, before the step.
    void countSceneTime();
    /// The desktop's host, whose answers on videos the books hear.
    std::unique_ptr<Host> makeHost() override;

private:
    /// Looks over every screen in the scene that has a table of what it shows.
    void lookOver();
    [[noreturn]] void fail(const std::string& move, const std::string& reason) const {
        throw RobotFailure(failureLine(move, reason));
    }
    std::string situation() const;
    /// Fails the run from whichever step reaches the end of `seconds` of game time, a script's move included.
    Supervision deadline(double seconds, const std::string& move, const std::string& missing);
    /// Where a finger lands: the host's overlay if there is one, else the running scene.
    Node& touchedScene() const;

    TemporaryFolder home;
    std::unique_ptr<Ledger> books;
    std::minstd_rand choices{seed};
    std::string doing = "starting";
    WINDOW_ID lastWindow = WINDOW_ID_NONE;
    /// The window whose work the celebration now showing celebrates.
    WINDOW_ID celebrated = WINDOW_ID_NONE;
    /// Game time during which the game's scene ran, not standing still under a screen of the host's.
    double sceneSeconds = 0;
    /// Whether the last step left a question on the screen, as the one that leads back to the hall.
    bool wasAsked = false;
    /// When the current window came, in game time.
    double windowCame = 0;
    std::vector<Callback> checks;
    Vec2 finger;
    double lastProgress = 0;
    std::string lastSituation;
    std::set<std::string> shotsTaken;
    /// How much of the soundtrack the shots before have written.
    std::size_t soundsWritten = 0;
    long glances = 0;
    /// Since when each element of a table has shown something other than it must, by its table, its row and which
    /// screen of that kind it is on, counted in the drawing order.
    std::map<std::tuple<std::size_t, std::size_t, int>, double> wrongSince;
    /// What the robot hears at each glance, and what it sees change.
    std::unique_ptr<Ear> ear;
    std::unique_ptr<ChangeRecord> changes;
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

/// A set of nodes from which each node goes as it dies, so that one made later at its address is not in it: play
/// must not depend on where memory happens to be free, which every look and every word of the robot changes. Each
/// node in it keeps a listener of the set's, which goes with the node.
///     static NodeSet tried;
///     if (tried.insert(till)) ...
class NodeSet {
public:
    NodeSet();
    /// False if it was in already.
    bool insert(const Node& node);
    bool contains(const Node& node) const { return nodes->contains(&node); }
    /// Whether the node at that address is in, which tells of a node that has died that it is not: only compared.
    bool contains(const Node* node) const { return nodes->contains(node); }
    void clear();

private:
    std::string mark;
    std::shared_ptr<std::set<const Node*>> nodes = std::make_shared<std::set<const Node*>>();
};

/// What a script remembers of one visit to its screen; it is called afresh for every move. `isNew` says what a
/// screen that has just opened shows, when a screen may be opened anew without being made anew.
///     auto& visit = memoryOf<Visit>(form, form.getStep() == Step::OvenCold);
template <class Memory, class Screen> Memory& memoryOf(const Screen& screen, bool isNew = false) {
    static Memory memory;
    static NodeSet met;
    if (!met.contains(screen) || isNew) {
        memory = {};
        met.clear();
        met.insert(screen);
    }
    return memory;
}

/// How many of the station's items are done.
int doneItems(const StationForm& station);

/// The visible nodes of the host's screen and then of the running scene that pass the test, the topmost first.
std::vector<Node*> shownWhere(const std::function<bool(const Node&)>& passes);
/// The pop-ups of kind `T` that the child sees, the topmost first, as the robot finds them on the screen itself. The
/// game's registry of forms holds one form of an id, and loses it as an older one of that id dies: announcements,
/// questions and offers stack, so it may hold none of those that stand.
template <class T> std::vector<T*> shownOfKind() {
    std::vector<T*> shown;
    for (Node* found : shownWhere([](const Node& node) { return dynamic_cast<const T*>(&node) != nullptr; }))
        shown.push_back(static_cast<T*>(found));
    return shown;
}
/// The topmost of them, or null.
template <class T> T* shownOnTop() {
    const std::vector<T*> shown = shownOfKind<T>();
    return shown.empty() ? nullptr : shown.front();
}

} // namespace game
