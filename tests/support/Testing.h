// What the tests share on top of the harness.
#pragma once

#include "tests/robot/Robot.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

inline std::ostream& operator<<(std::ostream& out, Vec2 v) { return out << '(' << v.x << ", " << v.y << ')'; }

inline std::ostream& operator<<(std::ostream& out, Color c) {
    return out << format("#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
}

} // namespace engine

#define EXPECT_AT(actual, ...) EXPECT_LT(engine::distance(actual, engine::Vec2{__VA_ARGS__}), 0.05f) << (actual)

namespace game {

/// Everything that a child process writes to the pipe whose reading end is `from`, once the child has ended, with how
/// it ended. The writing end must be closed in this process.
struct ChildOutput {
    std::string text;
    bool succeeded = false;
};
inline ChildOutput outputOf(pid_t child, int from) {
    ChildOutput output;
    char buffer[4096];
    for (ssize_t count; (count = read(from, buffer, sizeof buffer)) > 0;) output.text.append(buffer, count);
    close(from);
    int status = 0;
    waitpid(child, &status, 0);
    output.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return output;
}

#ifdef OPTIMISED_ROBOT
/// Plays as `./run robot ARGUMENTS` does, in the optimised robot that ./run test builds beside this build, whose
/// process starts as fresh as a test does and which plays several times as fast. Its output on a failure, else nothing.
inline std::string failureOfOptimisedRobot(const std::vector<std::string>& arguments) {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        std::vector<char*> line{const_cast<char*>(OPTIMISED_ROBOT)};
        for (const std::string& argument : arguments) line.push_back(const_cast<char*>(argument.c_str()));
        line.push_back(nullptr);
        execv(OPTIMISED_ROBOT, line.data());
        std::perror(OPTIMISED_ROBOT " (./run robot builds it)");
        _exit(EXIT_FAILURE);
    }
    close(ends[1]);
    const ChildOutput output = outputOf(child, ends[0]);
    return output.succeeded ? "" : output.text + "(the run failed)";
}
#endif

/// The game, launched, with one window open.
template <class Screen> struct OpenWindow : Robot {
    explicit OpenWindow(WINDOW_ID id, unsigned seed = 1) : Robot({960, 640}, seed) {
        launchIntoHall();
        openWindow(id);
        form = dynamic_cast<Screen*>(topScreen());
    }

    /// Drops the item on its target without a step passing, as two hands might in quick succession.
    void flick(const ItemWidget* item) { flick(item->image, item->target->worldBox().center()); }
    void flick(const Widget* widget, Vec2 destination) {
        const std::optional<Vec2> start = reach(widget);
        require(start.has_value(), "cannot reach " + widget->name());
        press(*start);
        moveFinger(destination);
        lift(destination);
    }

    /// The items that can be dragged somewhere now.
    std::vector<ItemWidget*> draggable() const {
        std::vector<ItemWidget*> found;
        for (ItemWidget* item : form->getItems()) {
            if (item->target && reach(item->image)) found.push_back(item);
        }
        return found;
    }

    /// Until the window changes.
    Screen* form;
};

} // namespace game
