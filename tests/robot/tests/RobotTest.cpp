// The robot itself: a run plays the same whatever it looks at, it remembers a node and not its address, and its books
// count the coins in the order in which the game changed them.
#include "Classes/Entity/Progress.h"
#include "Classes/services/Host.h"
#include "tests/robot/Ledger.h"
#include "tests/support/Testing.h"

#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace game {
namespace {

/// What anyone could see of the run, each time it changes: the window, the day, the coins, the sounds played so
/// far and the robot's move.
std::string trace(Robot& robot, bool looks) {
    std::string trace, last;
    int steps = 0;
    const Robot::Supervision recorder(robot, [&] {
        if (looks) {
            // All that a script or a failure may look at.
            (void)robot.screenName();
            (void)robot.whereabouts();
            (void)robot.topScreen();
            if (++steps % 30 == 0) {
                std::function<void(Node&)> reachAll = [&](Node& node) {
                    if (const auto* widget = dynamic_cast<const Widget*>(&node)) (void)robot.reach(widget);
                    for (const auto& child : node.children()) reachAll(*child);
                };
                reachAll(robot.scene());
                (void)robot.reachable("Btn_Open");
            }
        }
        std::string now = format("window %d, day %d, %d coins, %zu sounds, %s", robot.window(), currentDay(),
                                 coinBalance(), robot.sounds->effects.size(), robot.currentMove().c_str());
        if (now != last) trace += format("%.2f s: %s\n", robot.gameSeconds(), (last = std::move(now)).c_str());
    });
    try {
        Scenario::named("mash").play(robot, 8);
    } catch (const RobotFailure& failure) {
        trace += failure.what();
    }
    return trace;
}

/// Plays in a process of its own, started from this one as it is now, so that both runs start from the same memory.
std::string traceInChild(unsigned seed, bool looks) {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        std::string text;
        {
            Robot robot({1024, 768}, seed);
            text = trace(robot, looks);
        }
        const bool written = write(ends[1], text.data(), text.size()) == std::ssize(text);
        _exit(written ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    close(ends[1]);
    const ChildOutput output = outputOf(child, ends[0]);
    return output.succeeded ? output.text : output.text + "\n(the run ended abnormally)";
}

std::string firstDifference(const std::string& one, const std::string& other) {
    std::istringstream a(one), b(other);
    while (a || b) {
        std::string lineA, lineB;
        std::getline(a, lineA);
        std::getline(b, lineB);
        if (lineA != lineB) return lineA.append("\n   against\n").append(lineB);
    }
    return {};
}

/// Whether this process runs with the sanitizer handing freed memory out again at once. By default it holds it back
/// for a while, and so hides whatever depends on where memory is free.
bool reusesMemoryAtOnce() {
#ifdef __SANITIZE_ADDRESS__
    const char* options = std::getenv("ASAN_OPTIONS");
    return options && std::strstr(options, "quarantine_size_mb=0");
#else
    return true;
#endif
}

/// Runs this test alone in a process that reuses memory at once, and says whether it passed there.
bool passesReusingMemoryAtOnce() {
    const pid_t child = fork();
    if (child == 0) {
        const char* options = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", format("%s:quarantine_size_mb=0", options ? options : "").c_str(), 1);
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = format("--gtest_filter=%s.%s", test->test_suite_name(), test->name());
        execl("/proc/self/exe", "tolvendi-tests", filter.c_str(), nullptr);
        _exit(EXIT_FAILURE);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Robot, PlaysTheSameWhateverItLooksAt) {
    if (!reusesMemoryAtOnce()) {
        EXPECT_TRUE(passesReusingMemoryAtOnce()) << "see the run above";
        return;
    }
    for (const unsigned seed : {200010u, 200016u}) {
        const std::string unseen = traceInChild(seed, false), seen = traceInChild(seed, true);
        EXPECT_GT(std::ranges::count(unseen, '\n'), 100) << "seed " << seed;
        EXPECT_EQ(firstDifference(unseen, seen), "") << "seed " << seed;
    }
}

TEST(Robot, ForgetsANodeWhenItGoesThoughAnotherTakesItsAddress) {
    const Harness harness;
    NodeSet met;
    alignas(Node) std::byte place[sizeof(Node)];
    auto* first = new (place) Node;
    EXPECT_TRUE(met.insert(*first));
    EXPECT_FALSE(met.insert(*first));
    EXPECT_TRUE(met.contains(*first));
    first->~Node();
    auto* second = new (place) Node;
    EXPECT_FALSE(met.contains(*second));
    EXPECT_TRUE(met.insert(*second));
    met.clear();
    EXPECT_FALSE(met.contains(*second));
    second->~Node();
}

TEST(Robot, BooksAMiniGamesWinWhereTheGamePaidItThoughItIsAnnouncedLater) {
    Robot robot;
    robot.launchIntoHall();
    const Scene* hall = &robot.scene();
    robot.waitAndTap("Img_MiniGame");
    robot.waitAndTap("Item_2");
    robot.playUntil([&] { return &robot.scene() == hall; });
    // The host takes back more than the child had, between the win's pay and its announcement.
    ASSERT_EQ(robot.ledger().coins, 0);
    finishgift(-30);
    robot.wait(1);
    EXPECT_EQ(coinBalance(), 20);
    EXPECT_EQ(robot.ledger().coins, coinBalance());
}

std::string failureOf(const std::function<void()>& play) {
    try {
        play();
    } catch (const RobotFailure& failure) {
        return failure.what();
    }
    return "no failure";
}

TEST(Robot, FailsInOneLineNamingTheWindowTheMoveAndTheSeed) {
    Robot robot({960, 640}, 7);
    robot.launchIntoHall();
    auto& hall = robot.as<Node>(robot.topScreen(), "finding the hall");
    const std::string hallWindow = format("window %d", WINDOW_ID_HALL);
    robot.nowDoing("tapping the door");
    EXPECT_EQ(failureOf([&] { robot.require(false, "it stays shut"); }),
              hallWindow + ", tapping the door: it stays shut (seed 7)");
    EXPECT_EQ(failureOf([&] { robot.expect(false, "opening the shop", "no sign"); }),
              hallWindow + ", opening the shop: no sign (seed 7)");
    // A widget of another kind than the script expects, or none, fails the move instead of crashing the robot,
    // and leaves no stand-in behind.
    const Node* picture = nullptr;
    std::function<void(const Node&)> findPicture = [&](const Node& node) {
        if (!picture && dynamic_cast<const ImageView*>(&node) && !node.name().empty()) picture = &node;
        for (const auto& child : node.children()) findPicture(*child);
    };
    findPicture(hall);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(failureOf([&] { robot.widget<ListView>(hall, picture->name(), "scrolling"); }),
              hallWindow + format(", scrolling: %s is of kind engine::ImageView, not engine::ListView (seed 7)",
                                  picture->name().c_str()));
    EXPECT_EQ(failureOf([&] { robot.widget(hall, "Btn_Nowhere", "tapping it"); }),
              hallWindow + ", tapping it: there is no Btn_Nowhere (seed 7)");
    EXPECT_EQ(hall.seek("Btn_Nowhere"), nullptr);
    EXPECT_TRUE(robot.errors.empty());
    // Every wait has a deadline, and says what did not come.
    const double start = robot.gameSeconds();
    EXPECT_EQ(failureOf([&] { robot.waitUntil([] { return false; }, "the moon did not rise", 5); }),
              hallWindow + ", tapping the door: the moon did not rise in 5 s (seed 7)");
    EXPECT_NEAR(robot.gameSeconds() - start, 5, 0.1);
    EXPECT_EQ(failureOf([&] { robot.waitAndTap("Btn_Nowhere", 2); }),
              hallWindow + ", waiting to tap Btn_Nowhere: it did not come within reach in 2 s (seed 7)");
}

} // namespace
} // namespace game
