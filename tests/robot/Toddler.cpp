// ./run robot mash: a toddler at the screen, taking turns with the sensible player.
#include "Classes/Entity/Progress.h"
#include "Classes/WindowTable.h"
#include "Classes/hall/HallForm.h"
#include "Classes/ui/GameScene.h"
#include "tests/robot/Ledger.h"

#include <random>

namespace game {
namespace {

/// Checks, after every step, what no way of playing may break.
class Referee {
public:
    /// A window opened by hand brings a customer whom the hall never counted, so its jobs are not judged.
    explicit Referee(Robot& robot, bool countsJobs = true)
        : robot(robot), agreedAt(robot.sceneRunSeconds()), jobsAgreedAt(agreedAt), countsJobs(countsJobs) {}

    void check() {
        checkCoins();
        if (countsJobs) checkJobs();
        checkLoops();
        for (int id = 0; id < WINDOW_ID_COUNT; ++id) {
            if (UIManager::getInstance()->findForm(static_cast<WINDOW_ID>(id)) || robot.window() == id)
                visited.insert(id);
        }
    }

    std::set<int> visited;

private:
    /// The balance, which the coin board shows wherever it stands, is what the robot's books count: everything
    /// paid, less everything bought. A screen that pays may take a moment of the time that the game ran to do so, and
    /// some pay as they close.
    void checkCoins() {
        constexpr double kSecondsToPay = 1;
        constexpr WINDOW_ID kPayers[] = {WINDOW_ID_STASTIC, WINDOW_ID_VIDEO_GET_GIFT, WINDOW_ID_VIDEO_REWARD,
                                         WINDOW_ID_REWARD, WINDOW_ID_BUY_SUCCESS};
        // Looked for in the game's table, which holds them also under a mini-game, and in the scene, hidden ones too:
        // two announcements may stand together, and the table holds only the last; one made on the menu while a
        // window loads waits, hidden with the menu, until the window has come.
        const bool isInTable = std::ranges::any_of(
            kPayers, [](WINDOW_ID id) { return UIManager::getInstance()->findForm(id) != nullptr; });
        const auto paysIn = [&](auto& self, const Node& node) -> bool {
            const auto* form = dynamic_cast<const Form*>(&node);
            if (form && std::ranges::find(kPayers, form->getWindowID()) != std::end(kPayers)) return true;
            return std::ranges::any_of(node.children(), [&](const auto& child) { return self(self, *child); });
        };
        const Scene* overlay = Director::instance().overlay();
        const bool paying = isInTable || paysIn(paysIn, robot.scene()) || (overlay && paysIn(paysIn, *overlay));
        if (paying || coinBalance() == robot.ledger().coins) agreedAt = robot.sceneRunSeconds();
        robot.require(robot.sceneRunSeconds() - agreedAt <= kSecondsToPay,
                      format("the balance is %d, not the %lld coins earned less the coins spent", coinBalance(),
                             robot.ledger().coins));
    }

    /// The hall counts the day's jobs as the robot's books do: each customer served or sent away, once, as its
    /// celebration or its dialog closes.
    void checkJobs() {
        constexpr double kSecondsToCount = 1;
        // The next day's hall is made while the night still fades into it, and counts from the day it starts.
        const auto* hall = findForm<HallForm>(WINDOW_ID_HALL);
        const auto booked = std::ssize(robot.ledger().jobs);
        bool isRunning = false;
        for (const Node* at = hall; at && !isRunning; at = at->parent()) isRunning = at == &robot.scene();
        if (!isRunning || hall->getJobCount() == booked) jobsAgreedAt = robot.sceneRunSeconds();
        robot.require(
            robot.sceneRunSeconds() - jobsAgreedAt <= kSecondsToCount,
            format("the hall counts %d jobs, not the %td served or sent away", hall ? hall->getJobCount() : 0, booked));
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
    double agreedAt;
    double jobsAgreedAt;
    bool countsJobs;
    std::map<EffectHandle, std::pair<const Scene*, WINDOW_ID>> loopScreens;
};

class Toddler {
public:
    Toddler(Robot& robot) : robot(robot), random(robot.seed) {}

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
        finishgift(below(400) - 50);
    }

    Robot& robot;
    std::mt19937 random;
};

void mash(Robot& robot, int minutes) {
    constexpr double kSecondsBetweenWholeDays = 900;
    robot.launch();
    robot.explores = true;
    // The sensible player sends one of each day's customers away, by the seed, or none.
    robot.jobToRefuse = static_cast<int>(robot.seed % (pays::kMostCustomersInADay + 1));
    Referee referee(robot);
    Toddler toddler(robot);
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
        // A decision of how long to play, not a judgement: it reads the game's day.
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
    Referee referee(robot, false);
    Toddler toddler(robot);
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
