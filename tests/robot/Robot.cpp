/*
 * Plays the game by touch, one step of game time after another, and throws a `RobotFailure` as
 * soon as something is not as it must be. The play loop finds the topmost screen that has a
 * script, lets it make a move, waits and looks again. The moves ask `reach` for a point, then
 * press, slide and lift, and the ledger is told of each touch. A step ends in `checkProgress`,
 * which runs the books, the supervisions, the look at the screens and the patience clock, so a
 * failure or a time limit can cut in anywhere in a move. `finger` is shared by the touches: `grab`
 * sets it, and `slideTo` and `letGo` rely on it.
 */
#include "tests/robot/Robot.h"

#include "tests/robot/Changes.h"
#include "tests/robot/Hears.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Progress.h"
#include "Classes/hall/HallForm.h"
#include "Classes/ui/AlertDialog.h"
#include "Classes/ui/ForceGuideForm.h"
#include "host/desktop/DesktopHost.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <span>

namespace game {
namespace {

// `checkProgress` lets a quarter of this, 15 s, pass before it compares situations, and its
// message spells out the 60, so the two change together.
constexpr double kPatienceSeconds = 60;
constexpr float kFingerSpeed = 700;
// Measured on the shorter side of what the window leaves of the widget, not on its full box.
constexpr float kSmallestTarget = 64;
constexpr float kSecondsPerGlance = 0.1f;
constexpr int kStepsPerGlance = 6;

// Both kinds count the work that led to them; only the selling one also books a served customer.
bool isCelebration(WINDOW_ID id) { return id == WINDOW_ID_CELEBRATE_SUPPLY || id == WINDOW_ID_CELEBRATE_SELL; }
/// The robot's home is reached through a descriptor of this number, open on a folder of each process's own, so that
/// the game shows the same path in every run and the gallery's pictures of it stay the same.
constexpr int kHomeDescriptor = 200;
/// With a space and a letter beyond ASCII, as a child's home may well have.
constexpr const char* kHomeName = "tolvendi tëst";
/// The coin shop announces a win a second after the return from the mini-games.
constexpr float kSecondsForAReturn = 1.2f;

/// The visible node highest in the drawing order that passes the test.
template <class Test> Node* topmost(Node& node, const Test& passes) {
    // A hidden node hides all that is under it. Children are walked from the last to the first,
    // those of order 0 and above before their parent and those below 0 after it, which relies on
    // their being sorted: with orders -1, 0 and 2, the visit goes 2, 0, the parent, -1.
    if (!node.isVisible()) return nullptr;
    const auto& children = node.children();
    auto child = children.rbegin();
    for (; child != children.rend() && (*child)->zOrder() >= 0; ++child) {
        if (Node* found = topmost(**child, passes)) return found;
    }
    if (passes(node)) return &node;
    for (; child != children.rend(); ++child) {
        if (Node* found = topmost(**child, passes)) return found;
    }
    return nullptr;
}

const AnyScript* scriptFor(const Node& node) {
    if (!dynamic_cast<const Layer*>(&node)) return nullptr;
    // The first script registered for the kind wins. The pointer returned leads into the
    // registry's vector, so it holds only until another script is added.
    const auto found =
        std::ranges::find_if(AnyScript::all(), [&](const AnyScript& script) { return script.plays(node); });
    return found == AnyScript::all().end() ? nullptr : &*found;
}

// Whether a touch at this point would go to the widget, and not to something drawn over it.
// `widget` must not be null, or a point where nothing takes the touch would count as a match;
// `reach` sees to that.
bool fingerGets(Node& scene, const Widget* widget, Vec2 point) {
    if (!Rect{{}, Director::instance().winSize()}.contains(point)) return false;
    return widget == topmost(scene, [&](Node& node) {
               // A veil that takes the touch becomes the topmost node and so beats the widget
               // beneath it; one that lets it through sends the walk on to what lies below.
               if (auto* veil = dynamic_cast<ForceGuideForm*>(&node)) return veil->onTouchBegan({point, point});
               const auto* other = dynamic_cast<const Widget*>(&node);
               return other && other->isHit(point);
           });
}

/// The desktop's host, telling the books what it says of its videos for as long as the game has it.
class HeardHost : public Host {
public:
    // The record is held jointly with the ledger, so the destructor can still write to it if the
    // ledger has gone first.
    explicit HeardHost(std::shared_ptr<HostVideos> books) : books(std::move(books)) { this->books->heard = true; }
    HeardHost(const HeardHost&) = delete;
    HeardHost& operator=(const HeardHost&) = delete;
    ~HeardHost() override { books->heard = false; }

    bool has(const HostMethod& method) override { return host.has(method); }
    HostValue call(const HostMethod& method, std::span<const HostValue> arguments) override {
        // The desktop's answer comes first, since the event booked for `canPlayVideo` depends on
        // it: anything but a plain true is booked as not ready. A video played is booked whatever
        // the answer.
        HostValue answer = host.call(method, arguments);
        const std::string_view name = method.name;
        if (name == "canPlayVideo")
            books->events.push_back(answer == HostValue{true} ? HostVideos::Ready : HostVideos::NotReady);
        if (name == "playRewardVideo") books->events.push_back(HostVideos::Played);
        return answer;
    }

private:
    desktop::DesktopHost host;
    std::shared_ptr<HostVideos> books;
};

} // namespace

// Reads `books`, which is made after the `Harness` part of the robot, so a host can be made only
// once the constructor has got that far.
std::unique_ptr<Host> Robot::makeHost() { return std::make_unique<HeardHost>(books->hostVideos); }

std::string Robot::kindOf(const std::type_info& type) {
    // The demangled name is allocated with malloc, so it is copied and then freed. If demangling
    // fails it is null: the raw name serves instead, and freeing null does nothing.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    std::string text = name ? name : type.name();
    std::free(name);
    return text;
}

std::vector<AnyScript>& AnyScript::all() {
    // Made at the first call, so a global `Script` can register itself from any file, whatever
    // order the globals are set up in. The other registries here work the same way.
    static std::vector<AnyScript> scripts;
    return scripts;
}

std::vector<Scenario>& Scenario::all() {
    static std::vector<Scenario> scenarios;
    return scenarios;
}

// The name must be a registered one, since the result of the search is dereferenced as it is. The
// reference holds until the next `add`, which may move the scenarios.
const Scenario& Scenario::named(std::string_view name) { return *std::ranges::find(all(), name, &Scenario::name); }

bool Scenario::add(Scenario scenario) {
    all().push_back(std::move(scenario));
    // The constant result lets a call serve as the initialiser of a variable.
    return true;
}

NodeSet::NodeSet() {
    static int sets = 0;
    // The number gives each set a listener name of its own, so that clearing one set leaves
    // another's listener on the same node in place.
    mark = format("the robot's set of nodes %d", ++sets);
}

bool NodeSet::insert(const Node& node) {
    // A node that is in already keeps its one listener and gets no second.
    if (!nodes->insert(&node).second) return false;
    // The listener goes when the node dies, and with it the last hold on this.
    struct Forget {
        Forget(std::weak_ptr<std::set<const Node*>> nodes, const Node* node) : nodes(std::move(nodes)), node(node) {}
        Forget(const Forget&) = delete;
        Forget& operator=(const Forget&) = delete;
        ~Forget() {
            // The set may be gone before the node; the weak pointer then yields nothing and there
            // is nothing to erase.
            if (const auto set = nodes.lock()) set->erase(node);
        }
        std::weak_ptr<std::set<const Node*>> nodes;
        const Node* node;
    };
    // Shared because a listener's function can be copied: the copies hold one `Forget`, which acts
    // when the last of them goes. The hold here ends with this call.
    const auto forget = std::make_shared<Forget>(nodes, &node);
    // The listener has nothing to do when called; it exists to carry `forget`.
    const_cast<Node&>(node).observe(mark, [forget](Ref*) {});
    return true;
}

void NodeSet::clear() {
    // Walks a copy, because ending a listener destroys its `Forget`, which erases the node from
    // the set itself and would pull the iterator from under the loop.
    for (const Node* node : std::set(*nodes)) notifications::stopObserving(node, mark);
    nodes->clear();
}

std::vector<Node*> shownWhere(const std::function<bool(const Node&)>& passes) {
    std::vector<Node*> shown;
    const auto gather = [&](Node& root) {
        // The walk that looks for the topmost meets every visible node in that order, as a test passed by none.
        topmost(root, [&](Node& node) {
            // The test is run on each visible node, and a node that both walks meet is kept once.
            // Answering false below keeps the walk from stopping at a match.
            if (passes(node) && std::ranges::find(shown, &node) == shown.end()) shown.push_back(&node);
            return false;
        });
    };
    const Director& director = Director::instance();
    if (Node* overlay = director.overlay()) gather(*overlay);
    if (Node* running = director.runningScene()) gather(*running);
    return shown;
}

int doneItems(const StationForm& station) {
    return static_cast<int>(
        std::ranges::count_if(station.getItems(), [](const ItemWidget* item) { return item->hasDone; }));
}

// The environment and the descriptor belong to the whole process, so there can be only one robot
// at a time: a second fails the first check until the destructor of the one before has closed the
// number.
Robot::Robot(desktop::PixelSize size, unsigned seed)
    : Harness(size, seed), books(std::make_unique<Ledger>()), ear(std::make_unique<Ear>()) {
    // Another descriptor of that number would be closed unseen.
    require(fcntl(kHomeDescriptor, F_GETFD) < 0, format("descriptor %d is taken", kHomeDescriptor));
    std::error_code error;
    create_directory(home.path / kHomeName, error);
    const int folder = open(home.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Duplicating onto the fixed number makes the shown path the same in every run. The
    // close-on-exec flag has to be asked for again, as a duplicate does not inherit it.
    const bool isOpen = folder >= 0 && dup3(folder, kHomeDescriptor, O_CLOEXEC) == kHomeDescriptor;
    // The duplicate keeps the folder open, so the first descriptor is no longer needed.
    if (folder >= 0) close(folder);
    require(!error && isOpen, "cannot make a home folder in " + home.path.string());
    const std::string shownHome = format("/dev/fd/%d/%s", kHomeDescriptor, kHomeName);
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME"}) setenv(variable, shownHome.c_str(), 1);
    // With this unset, programs that follow the XDG convention fall back to a folder under `HOME`,
    // which is the robot's own.
    unsetenv("XDG_DATA_HOME");
    // The folder holds no programs, so a lookup by name finds none.
    setenv("PATH", home.path.c_str(), 1);
}

Robot::~Robot() { close(kHomeDescriptor); }

void Robot::recordChanges() { changes = std::make_unique<ChangeRecord>(); }

void Robot::step() {
    // Counted before the step, by the state that the step starts from: the step itself may bring
    // up or close an overlay.
    countSceneTime();
    Harness::step();
    checkProgress();
}

void Robot::countSceneTime() {
    // The game stands still under the host's screen, and so does what it shows.
    const Director& director = Director::instance();
    if (director.isAnimating() && !director.overlay()) sceneSeconds += kStep;
}

std::vector<AnyShows>& AnyShows::all() {
    static std::vector<AnyShows> tables;
    return tables;
}

std::string showsAsMarkdown() {
    std::map<std::string, std::vector<const Shown<Node>*>> byScreen;
    std::map<std::string, std::vector<const Heard<Node>*>> heardByScreen;
    for (const AnyShows& table : AnyShows::all()) {
        for (const Shown<Node>& row : table.rows) byScreen[table.screen].push_back(&row);
    }
    for (const AnyHears& table : AnyHears::all()) {
        for (const Heard<Node>& row : table.rows) heardByScreen[table.screen].push_back(&row);
    }
    // The union of both maps, so a screen that has only one kind of table still gets its section.
    std::set<std::string> screens;
    for (const auto& [screen, rows] : byScreen) screens.insert(screen);
    for (const auto& [screen, rows] : heardByScreen) screens.insert(screen);
    std::string text;
    for (const std::string& screen : screens) {
        // Cuts off the namespace: "game::HallForm" gives "HallForm". Without a colon `rfind`
        // returns npos, which plus 1 is 0, and the whole name stays. The sections are sorted by
        // the full name.
        const std::string name = screen.substr(screen.rfind(':') + 1);
        text += format("**%s**\n\n", name.c_str());
        if (byScreen.contains(screen)) {
            text += "| element | it must show |\n|---|---|\n";
            for (const Shown<Node>* row : byScreen[screen])
                text += format("| %s | %s |\n", row->element, row->mustShow);
            text += "\n";
        }
        if (!heardByScreen.contains(screen)) continue;
        text += "| sound | it must play |\n|---|---|\n";
        for (const Heard<Node>* row : heardByScreen[screen]) text += format("| %s | %s |\n", row->sound, row->mustPlay);
        text += "\n";
    }
    return text;
}

bool isStill(const Node& node, const Node& screen) {
    ChangeRecord::noteRead(node);
    // Climbs from the node up to and including the screen, since an action on a parent moves the
    // node too. If `screen` is not among the parents, the climb goes on to the root.
    for (const Node* at = &node; at; at = at->parent()) {
        if (at->hasActions()) return false;
        if (at == &screen) return true;
    }
    return true;
}

bool isHeld(const Node& node) {
    ChangeRecord::noteRead(node);
    // Climbs from the node that owns the gesture, so a node also counts as held when the finger is
    // on something inside it. With no gesture under way the answer is false.
    for (const Node* held = Director::instance().input().gestureOwner(); held; held = held->parent()) {
        if (held == &node) return true;
    }
    return false;
}

bool isSeen(const Node& node) {
    ChangeRecord::noteRead(node);
    // A scale of 0 on one axis is enough to leave nothing to see, even while the node counts as
    // shown.
    return node.isShown() && node.opacity() > 0 && node.scale().x != 0 && node.scale().y != 0;
}

void Robot::lookOver() {
    // Only every sixth call does the work, as walking the whole scene at each step would be slow.
    if (++glances % kStepsPerGlance != 0) return;
    // Switching off the look leaves the hearing on.
    if (!looksOver) return ear->listen(*this);
    if (changes) changes->glance();
    // Built afresh at each glance and put in place of `wrongSince` at the end, so a row found
    // right even once drops out, and its time starts anew if it goes wrong again.
    std::map<std::tuple<std::size_t, std::size_t, int>, double> stillWrong;
    std::map<std::size_t, int> screensOfKind;
    // Lives until the end of the function, so it spans both the ear's rows and the tables' below.
    const std::optional<ChangeRecord::Reading> reading =
        changes ? std::optional<ChangeRecord::Reading>(std::in_place, *changes) : std::nullopt;
    // The rows of what the screens play read elements too.
    ear->listen(*this);
    // An element has been wrong for as long as its scene has run since; the host's screen runs while the game stands.
    double now = 0;
    const auto look = [&](auto& self, Node& node) -> void {
        if (!node.isVisible()) return;
        if (dynamic_cast<const Layer*>(&node)) {
            const auto& tables = AnyShows::all();
            for (std::size_t table = 0; table < tables.size(); ++table) {
                if (!tables[table].judges(node)) continue;
                // Numbers the screens that one table judges, 0 for the first and 1 for the next,
                // so that two open screens of a kind do not share one clock.
                const int which = screensOfKind[table]++;
                for (std::size_t row = 0; row < tables[table].rows.size(); ++row) {
                    const Shown<Node>& shown = tables[table].rows[row];
                    const Difference difference = shown.differs(*this, node);
                    if (!difference) continue;
                    const auto key = std::tuple{table, row, which};
                    const auto since = wrongSince.find(key);
                    // A difference first seen at 12.0 with a `settle` of 0.3 is stored as 12.0 and
                    // passes until the clock is beyond 12.3. Even with a `settle` of 0 the first
                    // glance passes, as 0 is not greater than 0; a later one fails.
                    const double from = since == wrongSince.end() ? now : since->second;
                    if (now - from > shown.settle) {
                        fail("looking at " + kindOf(node),
                             format("%s %s; it must show %s", shown.element, difference->c_str(), shown.mustShow));
                    }
                    stillWrong[key] = from;
                }
            }
        }
        for (const auto& child : node.children()) self(self, *child);
    };
    // `look` reads `now` by reference, so the clock has to be set before each walk: scene time for
    // the scene, game time for the overlay.
    now = sceneSeconds;
    if (Scene* running = Director::instance().runningScene()) look(look, *running);
    now = gameSeconds();
    if (Node* overlay = Director::instance().overlay()) look(look, *overlay);
    wrongSince = std::move(stillWrong);
}

void Robot::checkProgress() {
    books->look(*this);
    // A check may throw, which ends the loop, but must not start or end a supervision, since that
    // would change the list being walked.
    for (const Callback& check : checks) check();
    lookOver();
    // A station that is given up leads to the hall; one that is finished leads on.
    if (const WINDOW_ID now = window(); now != lastWindow && now != WINDOW_ID_NONE) {
        if (now != WINDOW_ID_HALL) {
            finishedWindows.insert(lastWindow);
            if (!isCelebration(now)) ++timesFinished[lastWindow];
        }
        // A work counts once its celebration is closed, and not when the child leaves it by the question instead.
        if (isCelebration(lastWindow) && now == WINDOW_ID_HALL && !wasAsked) {
            ++timesFinished[celebrated];
            if (lastWindow == WINDOW_ID_CELEBRATE_SELL) books->customerServed();
        }
        if (isCelebration(now)) celebrated = lastWindow;
        if (now == WINDOW_ID_CELEBRATE_SELL) books->celebrationCame();
        lastWindow = now;
        windowCame = gameSeconds();
    }
    const Scene* scene = Director::instance().runningScene();
    // Set after the window is compared, so that the test above sees whether a question stood at
    // the end of the step before, when the window had not yet changed.
    wasAsked = scene && firstOfKind<AlertDialog>(*scene);
    if (!errors.empty()) fail("error in the log: " + errors.front());
    // Progress may therefore be noticed late: with the last at 0 s and a new screen at 5 s, the
    // situations are compared at 15 s, and patience then runs out at 75 s.
    if (gameSeconds() - lastProgress < kPatienceSeconds / 4) return;
    // Looking costs more than a step, so the robot only does it when it has waited a while.
    if (std::string now = situation(); now != lastSituation) {
        lastSituation = std::move(now);
        madeProgress();
    }
    require(gameSeconds() - lastProgress < kPatienceSeconds, "no progress for 60 s of game time");
}

std::string Robot::failureLine(const std::string& move, const std::string& reason) const {
    return format("window %d, %s: %s (seed %u)", window(), move.c_str(), reason.c_str(), seed);
}

std::string Robot::failureLine(const std::exception& error) const {
    // A `RobotFailure` already carries its full line; wrapping it again would repeat the window
    // and the seed.
    if (dynamic_cast<const RobotFailure*>(&error)) return error.what();
    return failureLine(doing, format("the robot stopped on %s: %s", kindOf(typeid(error)).c_str(), error.what()));
}

// Fails when there is no scene. The failure line must therefore not ask for the top screen, which
// would lead back here without end.
Node& Robot::touchedScene() const {
    const Director& director = Director::instance();
    Node* scene = director.overlay() ? director.overlay() : director.runningScene();
    if (!scene) fail("no scene is running");
    return *scene;
}

// Any change in this text counts as progress, so it must hold nothing that changes by itself, such
// as the time, or the robot would never run out of patience. `whereabouts` adds the time for that
// reason.
std::string Robot::situation() const {
    const Node* screen = topScreen();
    std::string text =
        format("day %d, window %d, %s", currentDay(), window(), screen ? kindOf(*screen).c_str() : "no script");
    if (const auto* hall = findForm<HallForm>(WINDOW_ID_HALL)) {
        text += format(", status %d, %zu works left, %d jobs done", hall->getGameStatus(), hall->getTodayWorks().size(),
                       hall->getJobCount());
    }
    if (const auto* station = dynamic_cast<const StationForm*>(screen))
        text += format(", %d items done", doneItems(*station));
    return text;
}

std::string Robot::screenName() const {
    // A screen without a script counts if it listens to keys; if there is neither, the scene
    // itself is named.
    const Node* screen = topmost(touchedScene(), [](Node& node) { return node.listensToKeys() || scriptFor(node); });
    return kindOf(screen ? *screen : touchedScene());
}

std::string Robot::whereabouts() const { return format("%s, at %.1f s", situation().c_str(), gameSeconds()); }

Node* Robot::topScreen() const { return topmost(touchedScene(), scriptFor); }

Robot::Supervision Robot::deadline(double seconds, const std::string& move, const std::string& missing) {
    // The end is fixed when the supervision is made. Half a step of leeway keeps rounding in the
    // summed steps from adding one more. The result must stay a local of the caller: a supervision
    // removes the last check in the list, so they have to end in the reverse order of their start.
    return {*this, [this, end = gameSeconds() + seconds, move, missing] {
                if (gameSeconds() >= end - kStep / 2) fail(move, missing);
            }};
}

void Robot::playUntil(const std::function<bool()>& done, const std::string& missing, double seconds) {
    // `doing` is copied now, so a failure by this deadline names the move under way when the play
    // began, not the script's latest.
    const Supervision due = deadline(seconds, doing, format("%s in %.0f s of play", missing.c_str(), seconds));
    while (!done()) {
        const Scene* before = &scene(); // Only compared: a scene held past its end would outlive its sounds.
        // Holds the screen during its own move, which may close it.
        if (const RefPtr<Node> screen = topScreen()) {
            nowDoing("playing " + kindOf(*screen));
            scriptFor(*screen)->move(*this, *screen);
        }
        // A screen that has just come back brings up what it kept for the return a moment later, as a reward for a
        // win, which would cut off a move made at once.
        if (!done()) wait(&scene() == before ? kSecondsPerGlance : kSecondsForAReturn);
    }
}

void Robot::playFor(float seconds, const std::function<bool()>& done) {
    struct TimeIsUp {};
    const Supervision alarm(*this, [this, end = gameSeconds() + seconds] {
        // Thrown out of a step, this unwinds whatever move the script is in. The type is local to
        // the function, so no script can catch it by name.
        if (gameSeconds() >= end) throw TimeIsUp{};
    });
    try {
        // The extra second keeps the deadline behind the alarm: for 10 s, the alarm ends the play
        // at 10 and the failure would come only at 11.
        playUntil([&] { return done && done(); }, "the time was not up", seconds + 1);
    } catch (TimeIsUp) {
    }
}

void Robot::waitUntil(const std::function<bool()>& done, const std::string& missing, double seconds) {
    const Supervision due = deadline(seconds, doing, format("%s in %.0f s", missing.c_str(), seconds));
    while (!done()) step();
}

std::optional<Vec2> Robot::reach(const Widget* widget) const {
    if (!widget || !widget->isRunning() || !widget->isTouchEnabled() || !widget->isShown()) return {};
    // While scenes change, only an overlay can still be touched.
    if (Director::instance().isChangingScene() && !Director::instance().overlay()) return {};
    const Rect box = widget->worldBox().intersection({{}, Director::instance().winSize()});
    // A widget of 100 by 80 with 50 of its width inside the window has a shorter side of 50, and
    // is refused. The 0.01 lets one of exactly 64 pass despite rounding.
    if (std::min(box.size.width, box.size.height) < kSmallestTarget - 0.01f) return {};
    // The centre first, then halfway to each edge, for a widget that is partly covered. A box of
    // 100 by 80 at the origin is tried at (50, 40), (50, 60), (50, 20), (25, 40) and (75, 40).
    for (const Vec2 share : {Vec2{0.5f, 0.5f}, {0.5f, 0.75f}, {0.5f, 0.25f}, {0.25f, 0.5f}, {0.75f, 0.5f}}) {
        const Vec2 point = box.origin + box.size.extent() * share;
        if (fingerGets(touchedScene(), widget, point)) return point;
    }
    // Under a tutorial's veil, the hole is where a finger gets through, to whatever lies there.
    if (ForceGuideForm::isBlocking()) {
        const Rect through = box.intersection(ForceGuideForm::current()->hole());
        if (!through.size.empty() && fingerGets(touchedScene(), widget, through.center())) return through.center();
    }
    return {};
}

Widget* Robot::reachable(std::string_view name) const {
    // `reach` is part of the test, so a covered node does not hide a reachable one of the same
    // name. It also turns down null, so what is found is a `Widget` and the cast holds.
    return static_cast<Widget*>(topmost(
        touchedScene(), [&](Node& node) { return node.name() == name && reach(dynamic_cast<Widget*>(&node)); }));
}

bool Robot::grab(const Widget* widget) {
    const std::optional<Vec2> point = reach(widget);
    if (!point) return false;
    nowDoing("touching " + (widget->name().empty() ? "a " + kindOf(*widget) : widget->name()));
    // Remembered for the slide or lift that follows.
    press(finger = *point);
    wait(kSecondsPerGlance);
    return true;
}

void Robot::slideTo(Vec2 destination) {
    const Vec2 start = finger;
    // At least 1, so a slide of no length still makes one move and nothing is divided by zero. The
    // last share is `count` over `count`, which lands on the destination. A distance of 1400 takes
    // about 2 s.
    const int count = static_cast<int>(distance(start, destination) / (kFingerSpeed * kStep)) + 1;
    for (int i = 1; i <= count; ++i) {
        moveFinger(finger = mix(start, destination, static_cast<float>(i) / static_cast<float>(count)));
        step();
    }
}

void Robot::press(Vec2 world, FingerId finger) {
    // A finger that the engine does not take, outside the window or while no scene takes input, changes nothing.
    if (!takesFingerAt(world)) return Harness::press(world, finger);
    // The books are told before and after the touch, so they can compare the two states; a lift is
    // told only before.
    books->pressing(finger);
    Harness::press(world, finger);
    books->pressed(finger);
}

void Robot::moveFinger(Vec2 world, FingerId finger) {
    books->moving(finger);
    Harness::moveFinger(world, finger);
    books->moved();
}

void Robot::lift(Vec2 world, FingerId finger) {
    books->lifting(world, finger);
    Harness::lift(world, finger);
}

void Robot::giveCoins(int coins) {
    // Save and books must change together, or the books would lack coins that the child has.
    changeCoins(coins);
    books->give(coins);
}

void Robot::openWindow(WINDOW_ID id, int roleId) {
    // Not every window belongs to a department; for one that does not, nothing is booked.
    if (const Module* department = ItemList::getInstance()->getModuleByWindowID(id)) books->giveDepartment(*department);
    Harness::openWindow(id, roleId);
}

void Robot::letGo() {
    lift(finger);
    // Gives the game a step in which to answer the lift.
    step();
}

bool Robot::tap(const Widget* widget) {
    const WINDOW_ID window = this->window();
    const Scene* scene = &this->scene(); // Only compared.
    if (!grab(widget)) return false;
    // A window or a scene that comes while the finger is down takes the touch away: that was no tap.
    const bool isCutOff = this->window() != window || &this->scene() != scene;
    letGo();
    return !isCutOff;
}

bool Robot::tapAndEndTheMove(std::string_view name) {
    if (!grab(reachable(name))) return false;
    lift(finger);
    return true;
}

void Robot::waitAndTap(std::string_view name, double seconds) {
    const Supervision due = deadline(seconds, format("waiting to tap %.*s", static_cast<int>(name.size()), name.data()),
                                     format("it did not come within reach in %.0f s", seconds));
    while (!tap(name)) wait(kSecondsPerGlance);
}

bool Robot::drag(const Widget* widget, Vec2 destination, const Callback& midway) {
    if (!grab(widget)) return false;
    // Goes 35% of the way before `midway`: from x 100 to x 300 it is called at 170, with the
    // finger still down.
    slideTo(mix(finger, destination, 0.35f));
    if (midway) midway();
    slideTo(destination);
    letGo();
    return true;
}

bool Robot::drag(const ItemWidget* item, const Callback& midway) {
    // Reach is tested before the check below, so an item that cannot be picked up is not judged
    // for where it rests.
    if (!item || !item->target || !reach(item->image)) return false;
    require(!item->CheckCollidWithTarget(),
            "an item touches its target while at rest: " + item->image->picture().name());
    return drag(item->image, item->target->worldBox().center(), midway);
}

void Robot::shot(const std::string& name, float settle) {
    const std::string kept = shotName ? shotName(name) : name;
    // The name is entered last, so a skipped shot is not noted as taken. Names are compared after
    // `shotName`, so two shots kept under one name give one picture.
    if (galleryFolder.empty() || kept.empty() || !shotsTaken.insert(kept).second) return;
    // Comes before both files are written, so the sounds of the settling belong to this shot.
    wait(settle);
    const auto file = galleryFolder / format("%s-%dx%d.png", kept.c_str(), size.width, size.height);
    require(Director::instance().screenshot().save(file), "cannot write " + file.string());
    // Beside the picture, what the game played since the shot before, in order, a sound played again at once written
    // once with its count: the gallery's test holds it to its approved copy as it holds the picture.
    const auto heard = std::span(sounds->soundtrack).subspan(std::exchange(soundsWritten, sounds->soundtrack.size()));
    std::ofstream track(galleryFolder / format("%s-%dx%d.sounds", kept.c_str(), size.width, size.height));
    for (auto sound = heard.begin(); sound != heard.end();) {
        // Finds the end of a run of equal sounds: a, a, b is written as "a x2" and then "b".
        const auto again = std::find_if(sound, heard.end(), [&](const std::string& next) { return next != *sound; });
        track << *sound;
        if (again - sound > 1) track << " x" << again - sound;
        track << '\n';
        sound = again;
    }
    require(track.good(), "cannot write the sounds of " + file.string());
}

} // namespace game
