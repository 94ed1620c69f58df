// ./run robot: plays one scenario and says how it went.
#include "tests/robot/Robot.h"
#include "tests/robot/Shows.h"

#include <chrono>
#include <cstdio>
#include <fstream>

using namespace game;

namespace {

// Plays one scenario in this process and turns the outcome into text and an exit code, with 2 for
// a wrong command line. The words become a request, whose size and seed build the robot. A failure
// reaches main as an exception, and is answered with a screenshot and the command that repeats the
// play.
struct Request {
    const Scenario* scenario = nullptr;
    int number = 0;
    unsigned seed = 1;
    // Empty after a size that could not be read, which makes parse refuse the request at its end.
    std::optional<desktop::PixelSize> size = desktop::PixelSize{1280, 720};
    /// Where to write what changed on the screens and what their tables read, once the play ends.
    std::string changes;
};

bool isNumber(const std::string& text) {
    // At most nine digits, so that the largest, 999999999, still fits an int and the conversions
    // below cannot throw.
    return !text.empty() && text.size() < 10 && std::ranges::all_of(text, ::isdigit);
}

std::optional<Request> parse(const std::vector<std::string>& words) {
    Request request;
    for (auto word = words.begin(); word != words.end(); ++word) {
        const bool hasValue = word + 1 != words.end();
        const auto named = std::ranges::find(Scenario::all(), *word, &Scenario::name);
        if (*word == "--size" && hasValue) {
            request.size = desktop::parseSize(*++word);
        } else if (*word == "--seed" && hasValue && isNumber(word[1])) {
            request.seed = std::stoul(*++word);
        } else if (*word == "--changes" && hasValue) {
            request.changes = *++word;
        } else if (*word == "--minutes" && hasValue && isNumber(word[1])) {
            // Sets the same field as a bare number does, so the later of the two counts.
            request.number = std::stoi(*++word);
        } else if (isNumber(*word)) {
            request.number = std::stoi(*word);
        } else if (named != Scenario::all().end()) {
            request.scenario = &*named;
        } else {
            return {};
        }
    }
    return request.scenario && request.size ? std::optional(request) : std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--shows") return std::fputs(showsAsMarkdown().c_str(), stdout) < 0;
    const std::optional<Request> request = parse({argv + 1, argv + argc});
    if (!request) {
        std::fputs("Usage: ./run robot SCENARIO [--seed S] [--size WxH]\n"
                   "       ./run robot --shows   lists what each screen must show, as the robot checks it\n"
                   "       --changes FILE   writes what changed on the screens, and what their tables read\n",
                   stderr);
        for (const Scenario& scenario : Scenario::all()) std::fprintf(stderr, "  %s\n", scenario.usage.c_str());
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    // Put together before the play, for both the success and the failure message, with the
    // defaults written out, as in "days 1 --seed 1 --size 1280x720".
    const std::string run = format("%s %d --seed %u --size %dx%d", request->scenario->name.c_str(), request->number,
                                   request->seed, request->size->width, request->size->height);
    Robot robot(*request->size, request->seed);
    // Recording has to be on before the play starts, and writeChanges asks for the record under
    // the same condition.
    if (!request->changes.empty()) robot.recordChanges();
    const auto writeChanges = [&] {
        if (request->changes.empty()) return;
        std::ofstream out(request->changes);
        out << robot.changeRecord()->asText();
    };
    try {
        request->scenario->play(robot, request->number);
        // Reached only when the play has returned, so one that throws writes no changes.
        writeChanges();
    } catch (const std::exception& failure) {
        // The process id keeps runs that go on at the same time from overwriting each other's
        // picture.
        const auto picture = std::filesystem::temp_directory_path() / format("tolvendi-robot-%d.png", getpid());
        std::printf("FAILED: %s\nIt stood at: %s\n", robot.failureLine(failure).c_str(), robot.whereabouts().c_str());
        if (Director::instance().screenshot().save(picture)) std::printf("Screenshot: %s\n", picture.c_str());
        std::printf("To repeat: ./run robot %s\n", run.c_str());
        return EXIT_FAILURE;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::printf("%s: played %.1f s of game time in %.2f s\n", run.c_str(), robot.gameSeconds(), wall.count());
    return EXIT_SUCCESS;
}
