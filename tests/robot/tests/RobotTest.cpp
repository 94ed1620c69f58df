// The robot itself: a run plays the same whatever it looks at, and it remembers a node and not its address.
#include "Classes/Entity/Progress.h"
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
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, count);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return status == 0 ? text : text + "\n(the run ended abnormally)";
}

std::string firstDifference(const std::string& one, const std::string& other) {
    std::istringstream a(one), b(other);
    while (a || b) {
        std::string lineA, lineB;
        std::getline(a, lineA);
        std::getline(b, lineB);
        if (lineA != lineB) return lineA + "\n   against\n" + lineB;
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

} // namespace
} // namespace game
