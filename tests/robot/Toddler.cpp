// ./run robot mash: a toddler at the screen, taking turns with the sensible player.
#include "Classes/Entity/Progress.h"
#include "Classes/WindowTable.h"
#include "Classes/hall/HallForm.h"
#include "Classes/ui/GameScene.h"
#include "tests/robot/Robot.h"

#include <random>

namespace game {
namespace {

/// Checks, after every step, what no way of playing may break.
class Referee {
public:
    explicit Referee(Robot& robot) : robot(robot), coins(coinBalance()) {
        notifications::observe(&ear, ENotify_Finish_WatchVideo, [this](Ref*) { allow(&ear); });
    }
    Referee(const Referee&) = delete;
    Referee& operator=(const Referee&) = delete;
    ~Referee() { notifications::stopObservingAll(&ear); }

    void check() {
        checkCoins();
        checkJobs();
        checkLoops();
        for (int id = 0; id < WINDOW_ID_COUNT; ++id) {
            if (UIManager::getInstance()->findForm(static_cast<WINDOW_ID>(id)) || robot.window() == id)
                visited.insert(id);
        }
    }
    void excuseCoins() { coins = coinBalance(); }

    std::set<int> visited;

private:
    /// Each statistics screen, set of gift boxes, video and visit to the mini-games may pay once.
    void checkCoins() {
        robot.require(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0) >= 0, "the coins are negative");
        for (const WINDOW_ID id : {WINDOW_ID_STASTIC, WINDOW_ID_VIDEO_GET_GIFT})
            follow(payers[id], UIManager::getInstance()->findForm(id));
        const bool isInMiniGames = &robot.scene() != lastScene && lastScene && lastScene->referenceCount() > 1;
        if (isInMiniGames && !std::exchange(wasInMiniGames, true)) allow(this);
        if (coinBalance() > std::exchange(coins, coinBalance())) {
            robot.require(!mayPay.empty(), "a reward was paid twice");
            // A video and a return from the mini-games are paid for at once, and a screen that still may pay
            // must not lose its turn to them.
            if (!forbid(&ear) && !forbid(this)) mayPay.erase(mayPay.begin());
        }
        if (isInMiniGames) return;
        lastScene = &robot.scene();
        wasInMiniGames = false;
        // What was not paid at once is forfeited, so that it cannot excuse a later payment.
        forbid(this);
        forbid(&ear);
    }

    /// A screen made where one that has gone stood is another screen, with a turn of its own.
    void follow(const Form*& known, const Form* present) {
        if (known == present && (!present || formsMet.contains(*present))) return;
        forbid(known);
        known = present;
        if (present) {
            formsMet.insert(*present);
            allow(present);
        }
    }

    void allow(const void* payer) {
        if (std::ranges::find(mayPay, payer) == mayPay.end()) mayPay.push_back(payer);
    }
    bool forbid(const void* payer) { return std::erase(mayPay, payer) > 0; }

    void checkJobs() const {
        const auto* hall = findForm<HallForm>(WINDOW_ID_HALL);
        if (!hall) return;
        robot.require(hall->getJobCount() == std::ranges::count_if(hall->getCustomers(), &RoleArmature::isCounted),
                      "a job was counted without its customer");
    }

    void checkLoops() {
        const std::pair<const Scene*, WINDOW_ID> screen{&robot.scene(), robot.window()};
        std::erase_if(loopScreens, [&](const auto& loop) { return !robot.sounds->loops.contains(loop.first); });
        for (const auto& [handle, file] : robot.sounds->loops) {
            robot.require(loopScreens.try_emplace(handle, screen).first->second == screen,
                          file + " has outlived its screen");
        }
    }

    Robot& robot;
    Ref ear;
    int coins;
    /// In the order in which they came to be owed, so that which of them a payment settles does not depend on
    /// where they are in memory.
    std::vector<const void*> mayPay;
    std::map<WINDOW_ID, const Form*> payers;
    NodeSet formsMet;
    /// Held, so that a count above 1 tells a covered scene from a replaced one.
    RefPtr<Scene> lastScene;
    bool wasInMiniGames = false;
    std::map<EffectHandle, std::pair<const Scene*, WINDOW_ID>> loopScreens;
};

class Toddler {
public:
    Toddler(Robot& robot, Referee& referee) : robot(robot), referee(referee), random(robot.seed) {}

    void playFor(float seconds) {
        static constexpr struct {
            int weight;
            void (Toddler::*act)();
            const char* name;
        } kMoods[] = {{36, &Toddler::tap, "the toddler's tap"},
                      {14, &Toddler::tapAgainAndAgain, "the toddler's taps"},
                      {30, &Toddler::drag, "the toddler's drag"},
                      {5, &Toddler::hold, "the toddler's long touch"},
                      {5, &Toddler::useTwoFingers, "the toddler's two fingers"},
                      {4, &Toddler::goBack, "the toddler's back key"},
                      {2, &Toddler::loseFocus, "the toddler's leaving the window"},
                      {2, &Toddler::goToBackground, "the toddler's putting the game aside"},
                      {2, &Toddler::hearFromHost, "the host's call in the toddler's turn"}};
        for (const double end = robot.gameSeconds() + seconds; robot.gameSeconds() < end; pause(0.5f)) {
            robot.madeProgress();
            int draw = below(100);
            for (const auto& [weight, act, name] : kMoods) {
                draw -= weight;
                if (draw < 0) {
                    robot.nowDoing(name);
                    (this->*act)();
                    break;
                }
            }
        }
        robot.lift({});
        settle();
    }

    float between(float low, float high) { return std::uniform_real_distribution(low, high)(random); }

private:
    /// The game's buttons act up to half a second after their release (the menu's, the lock's, the dress-up's), and
    /// a window or a scene may then take a moment to come. Under a screen of the host's the game stands still, and
    /// those waits with it. The player takes over once what the toddler set going has landed, as a child waits for
    /// the screen it tapped, so that its first move is judged on the screen it sees. It answers a screen of the
    /// host's, or waits for the video to end, as it always does.
    void settle() {
        constexpr float kLongestButtonWait = 0.5f;
        const Director& director = Director::instance();
        for (double quietSince = robot.gameSeconds(); robot.gameSeconds() - quietSince < 2 * kLongestButtonWait;) {
            if (const RefPtr<Node> host = director.overlay()) {
                robot.playUntil([&] { return director.overlay() != host; });
                quietSince = robot.gameSeconds();
            } else if (director.isChangingScene()) {
                quietSince = robot.gameSeconds();
            }
            robot.step();
        }
    }

    int below(std::size_t count) { return static_cast<int>(random() % count); }
    /// Mostly short, and often no time at all.
    void pause(float longest) { robot.wait(between(0, 1) * between(0, longest)); }

    static void collectWidgets(Node& node, std::vector<Rect>& boxes) {
        if (!node.isVisible()) return;
        const auto* widget = dynamic_cast<Widget*>(&node);
        if (widget && widget->isTouchEnabled()) boxes.push_back(widget->worldBox());
        for (const auto& child : node.children()) collectWidgets(*child, boxes);
    }

    /// Children go for the bright things, and miss now and then.
    Vec2 somewhere() {
        std::vector<Rect> boxes;
        collectWidgets(Director::instance().overlay() ? *Director::instance().overlay() : robot.scene(), boxes);
        const Rect box =
            boxes.empty() || below(4) == 0 ? Rect{{}, Director::instance().winSize()} : boxes[below(boxes.size())];
        return box.origin + box.size.extent() * Vec2{between(0, 1), between(0, 1)};
    }

    void tapAt(Vec2 point) {
        robot.press(point);
        pause(0.2f);
        robot.lift(point);
    }
    void tap() { tapAt(somewhere()); }
    void tapAgainAndAgain() {
        const Vec2 point = somewhere();
        for (int taps = 2 + below(5); taps > 0; --taps, pause(0.3f)) tapAt(point);
    }

    /// Returns where the finger, which is still down, has got to.
    Vec2 scribble() {
        Vec2 at = somewhere();
        robot.press(at);
        for (int strokes = 1 + below(4); strokes > 0; --strokes) {
            const Vec2 from = at, to = somewhere();
            for (int i = 1, count = 1 + below(20); i <= count; ++i) {
                robot.moveFinger(at = mix(from, to, static_cast<float>(i) / static_cast<float>(count)));
                robot.step();
            }
        }
        return at;
    }
    void drag() { robot.lift(scribble()); }
    void hold() {
        interruptGesture([this] { robot.wait(between(1, 6)); });
    }

    void interruptGesture(const Callback& interruption) {
        const Vec2 at = below(2) ? scribble() : somewhere();
        robot.press(at, 0);
        interruption();
        pause(0.5f);
        robot.lift(at);
    }
    void useTwoFingers() {
        interruptGesture([this] {
            robot.press(somewhere(), 1);
            robot.moveFinger(somewhere(), 1);
            robot.lift(somewhere(), 1);
        });
    }
    void goBack() {
        for (int presses = 1 + below(2); presses > 0; --presses) {
            below(2) ? robot.pressBackKey() : interruptGesture([this] { robot.pressBackKey(); });
            pause(0.3f);
        }
    }
    void loseFocus() {
        interruptGesture([] { Director::instance().focusLost(); });
    }
    void goToBackground() {
        interruptGesture([this] {
            Director::instance().stopAnimation();
            pause(2);
            Director::instance().startAnimation();
        });
    }
    void hearFromHost() {
        if (below(2)) return finishWatchView();
        referee.check();
        finishgift(below(400) - 50);
        referee.excuseCoins();
    }

    Robot& robot;
    Referee& referee;
    std::mt19937 random;
};

void mash(Robot& robot, int minutes) {
    constexpr double kSecondsBetweenWholeDays = 900;
    robot.launch();
    robot.explores = true;
    Referee referee(robot);
    Toddler toddler(robot, referee);
    const Robot::Supervision supervision(robot, [&] { referee.check(); });

    while (robot.gameSeconds() < 60.0 * minutes) {
        const double end = std::min(robot.gameSeconds() + kSecondsBetweenWholeDays, 60.0 * minutes);
        while (robot.gameSeconds() < end) {
            robot.playFor(toddler.between(2, 45));
            robot.lift({});
            toddler.playFor(toddler.between(2, 20));
        }
        // Wherever the toddler has left it, the day can still be finished.
        robot.nowDoing("finishing the day that the toddler left");
        robot.playUntil([day = currentDay()] { return currentDay() > day; }, "the day did not advance");
    }

    std::string windows;
    for (const int id : referee.visited) windows += format(" %d", id);
    std::printf("visited windows:%s\n", windows.c_str());
}

/// The toddler and the sensible player take turns at one window, which must still be left in the end.
void mashWindow(Robot& robot, int number) {
    const auto id = static_cast<WINDOW_ID>(number);
    robot.require(findWindow(id) && id != WINDOW_ID_HALL, format("there is no window %d to open", number));
    robot.launchIntoHall();
    Referee referee(robot);
    Toddler toddler(robot, referee);
    const Robot::Supervision supervision(robot, [&] { referee.check(); });
    robot.openWindow(id, static_cast<int>(robot.seed % kRoleCount));
    const auto left = [&] { return robot.window() != id && robot.window() != WINDOW_ID_NONE; };
    for (unsigned turns = 1 + robot.seed % 7; turns > 0 && !left(); --turns) {
        robot.playFor(toddler.between(0, 11), left);
        robot.lift({});
        if (!left()) toddler.playFor(toddler.between(1, 10));
    }
    robot.nowDoing("leaving the window that the toddler left");
    robot.playUntil(left, "the window was not left");
}

const bool registered =
    Scenario::add({"mash", "mash --minutes M   a toddler plays, and then the day must still be finishable", mash,
                   [] { return std::vector<int>{}; }}) &&
    Scenario::add({"mash-window", "mash-window ID   a toddler plays at that window, which must still be left",
                   mashWindow, [] { return std::vector<int>{}; }});

} // namespace
} // namespace game
