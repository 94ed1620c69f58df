// ./run gallery: lets the robot play every scenario at every size, and keeps the pictures that it takes.
#include "tests/robot/Robot.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

using namespace game;
namespace fs = std::filesystem;

namespace {

// Plays robot scenarios in child processes, at each requested size, and collects their pictures in
// one folder. The command line becomes a list of runs, which is multiplied by the sizes into
// plays. The parent keeps a limited number of children going, and as each ends it moves that
// play's pictures from a folder of its own into the gallery, settling clashes of name by the order
// of the runs. Contact sheets come last, since they read the gathered pictures. Plays and takers
// point into the request's runs, so that vector must not change meanwhile.
struct Run {
    const Scenario* scenario;
    int number;

    std::string name() const { return format("%s-%d", scenario->name.c_str(), number); }
};

// The result is the child's exit code, the only verdict that the parent gets. An exception of
// another type is not caught here and ends the process, which the parent also sees as a status
// other than 0.
int play(const Run& run, desktop::PixelSize size, const fs::path& folder) {
    Robot robot(size);
    robot.galleryFolder = folder;
    std::error_code ignored;     // The first picture reports it.
    remove_all(folder, ignored); // What a play that was stopped left there.
    create_directories(folder, ignored);
    try {
        run.scenario->play(robot, run.number);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::printf("%s at %dx%d FAILED: %s (%s)\n", run.name().c_str(), size.width, size.height,
                    robot.failureLine(failure).c_str(), robot.whereabouts().c_str());
        return EXIT_FAILURE;
    }
}

/// Every run needs a process of its own.
template <class Work> pid_t inChildProcess(Work work) {
    std::fflush(stdout); // Or the child would print it again.
    const pid_t child = fork();
    // The child must never return from here, or it would go on with the parent's loop and start
    // plays itself. Leaving through exit also flushes what it printed about a failure.
    if (child == 0) std::exit(work());
    return child;
}

bool succeeded(pid_t child) {
    int status = 0;
    // The test for a positive pid comes first because fork gives -1 on failure, and waitpid(-1)
    // would wait for any child. A status of 0 means a normal exit with code 0, so a child killed
    // by a signal does not count.
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

Color averageOf(const Image& image, int left, int top, int side) {
    std::array<int, 3> sum{};
    for (int i = 0; i < side * side; ++i) {
        // One index walks the square row by row: with side 3, i = 5 is the pixel 2 to the right
        // and 1 down.
        const Color pixel = image.at(left + i % side, top + i / side);
        sum = {sum[0] + pixel.r, sum[1] + pixel.g, sum[2] + pixel.b};
    }
    const auto mean = [&](int total) { return static_cast<std::uint8_t>(total / (side * side)); };
    return {mean(sum[0]), mean(sum[1]), mean(sum[2])};
}

bool writeContactSheet(const fs::path& folder, desktop::PixelSize size) {
    constexpr int kShrink = 3, kColumns = 5, kGap = 6;
    const std::string ending = format("-%dx%d.png", size.width, size.height), sheetName = "contact-sheet" + ending;
    std::set<fs::path> pictures;
    // Looks at the gallery folder itself and not into subfolders, so the plays must have been
    // gathered before.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path& file = entry.path();
        // A sheet left by an earlier call has the same ending, and would otherwise be shrunk into
        // the new one. The set sorts the paths, so the sheet's order does not depend on the
        // directory's.
        if (file.string().ends_with(ending) && file.filename() != sheetName) pictures.insert(file);
    }
    // Rounds down, so that no block reaches beyond the picture: 1280 / 3 gives 426, whose last
    // block ends at pixel 1277, and the two columns after it are left out.
    const int width = size.width / kShrink, height = size.height / kShrink;
    // Rounds up, so that a last row that is not full still gets its place: 7 pictures give (7 + 4)
    // / 5 = 2 rows.
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    Image sheet{kColumns * (width + kGap), rows * (height + kGap), {}};
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, kBlack);
    int index = 0;
    for (const fs::path& file : pictures) {
        const Image picture = Image::load(file);
        // At 1280x720 a cell is 432 by 246 with its gap, so picture 7 goes to column 2 of row 1,
        // at left 864 and top 246.
        const int left = index % kColumns * (width + kGap), top = index / kColumns * (height + kGap);
        for (int i = 0; i < width * height; ++i) {
            const auto [y, x] = std::div(i, width);
            sheet.pixels[(top + y) * sheet.width + left + x] = averageOf(picture, x * kShrink, y * kShrink, kShrink);
        }
        ++index;
    }
    return sheet.save(folder / sheetName);
}

/// What the gallery is asked for: `./run gallery DIR [--size WxH]... [--jobs N] [--no-sheets] [RUN...]`.
struct Request {
    fs::path folder;
    std::vector<desktop::PixelSize> sizes;
    std::vector<Run> runs;
    // The library may answer 0 when it cannot tell the number of processors, and with 0 jobs no
    // play would ever start.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool writesSheets = true;
};

std::optional<Request> parse(const std::vector<std::string>& words) {
    if (words.empty() || words[0].starts_with('-')) return {};
    Request request;
    request.folder = fs::absolute(words[0]);
    std::vector<std::string> wanted;
    for (auto word = words.begin() + 1; word != words.end(); ++word) {
        // An option that needs a value but comes last matches neither branch below, and is then
        // refused as an unknown one.
        const bool hasValue = word + 1 != words.end();
        if (*word == "--size" && hasValue) {
            const std::optional<desktop::PixelSize> size = desktop::parseSize(*++word);
            if (!size) return {};
            request.sizes.push_back(*size);
        } else if (*word == "--jobs" && hasValue) {
            // A word that does not begin with a number gives 0 here, which the next line refuses.
            request.jobs = std::atoi((++word)->c_str());
            if (request.jobs < 1) return {};
        } else if (*word == "--no-sheets") {
            request.writesSheets = false;
        } else if (word->starts_with('-')) {
            return {};
        } else {
            wanted.push_back(*word);
        }
    }
    if (request.sizes.empty()) request.sizes.assign(std::begin(kScreenSizes), std::end(kScreenSizes));
    // Goes through the scenarios and not through the wanted names: the runs get the scenarios'
    // order, which later decides who keeps a picture, and a name given twice adds no second run. A
    // name that matches nothing is passed over as long as another one matches.
    for (const Scenario& scenario : Scenario::all()) {
        for (const int number : scenario.numbers()) {
            const Run run{&scenario, number};
            if (wanted.empty() || std::ranges::count(wanted, run.name())) request.runs.push_back(run);
        }
    }
    if (request.runs.empty()) return {};
    return request;
}

// One run at one size, the unit that a child process plays. The run is borrowed from the request.
struct Play {
    const Run* run;
    desktop::PixelSize size;

    std::string name() const { return format("%s at %dx%d", run->name().c_str(), size.width, size.height); }
    /// Where it takes its pictures, which join the others once it has ended.
    fs::path folder(const fs::path& gallery) const {
        return gallery / kPlaysFolder / format("%s-%dx%d", run->name().c_str(), size.width, size.height);
    }

    // Being inside the gallery, it normally shares its file system, which rename needs to move a
    // file.
    static constexpr const char* kPlaysFolder = ".plays";
};

/// A window is the shortest run, and the other scenarios play many screens each: they start first, so that the last
/// play to end is a short one.
std::vector<Play> playsOf(const Request& request) {
    std::vector<Play> plays;
    for (const Run& run : request.runs) {
        // The address is taken of the element in the request, which is why the loop above goes by
        // reference: that of a copy would dangle.
        for (const desktop::PixelSize size : request.sizes) plays.push_back({&run, size});
    }
    std::ranges::stable_partition(plays, [](const Play& each) { return each.run->scenario->name != "window"; });
    return plays;
}

/// Moves the pictures of a play that has ended into the gallery. Where several runs take a picture of the same name,
/// the last of them in the order of the runs keeps it, whichever ends last, as when they were played one by one.
bool gather(const Play& play, const fs::path& gallery, std::map<fs::path, const Run*>& takers) {
    bool isGathered = true;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(play.folder(gallery), error)) {
        const fs::path name = entry.path().filename();
        // A reference into the map, so the assignment below records the new taker.
        const Run*& taker = takers[name];
        // The runs lie in one vector, so a higher address is a later run. If the third run ended
        // first and took a picture, the first run's picture of that name is skipped here, and goes
        // when its folder is removed.
        if (taker > play.run) continue;
        taker = play.run;
        if (rename(entry.path(), gallery / name, error); error) {
            std::printf("%s FAILED: cannot move %s into the gallery: %s\n", play.name().c_str(), name.c_str(),
                        error.message().c_str());
            isGathered = false;
        }
    }
    remove_all(play.folder(gallery), error);
    return isGathered;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Request> request = parse({argv + 1, argv + argc});
    if (!request) {
        std::fputs("Usage: ./run gallery DIR [--size WxH]... [--jobs N] [--no-sheets] [RUN...]\n"
                   "  --size WxH    only at that size; without it, at each of the tests' sizes\n"
                   "  --jobs N      plays N runs at a time (as many as there are processors)\n"
                   "  --no-sheets   writes no contact sheet of each size's pictures\n"
                   "  A run is a scenario of the robot, such as window-7 or days-1.\n",
                   stderr);
        return 2;
    }

    const std::vector<Play> plays = playsOf(*request);
    std::map<pid_t, const Play*> playing;
    std::map<fs::path, const Run*> takers;
    bool allPlayed = true;
    // Each turn either starts one play or waits for one to end. With 6 plays and 4 jobs, four
    // start at once, and each of the other two when a child has ended.
    for (auto next = plays.begin(); next != plays.end() || !playing.empty();) {
        if (next != plays.end() && std::ssize(playing) < request->jobs) {
            const Play& started = *next++;
            playing.emplace(
                inChildProcess([&] { return play(*started.run, started.size, started.folder(request->folder)); }),
                &started);
            continue;
        }
        int status = 0;
        const auto ended = playing.find(wait(&status));
        if (ended == playing.end()) continue; // Interrupted.
        // Called before the status is looked at, so that the pictures of a failed play reach the
        // gallery too.
        const bool isGathered = gather(*ended->second, request->folder, takers);
        allPlayed &= status == 0 && isGathered;
        playing.erase(ended);
    }
    std::error_code ignored;
    // This removes a folder only when it is empty, so anything that could not be cleared from it
    // stays.
    remove(request->folder / Play::kPlaysFolder, ignored);
    if (request->writesSheets) {
        std::vector<pid_t> sheets;
        for (const desktop::PixelSize size : request->sizes) {
            sheets.push_back(
                inChildProcess([&] { return writeContactSheet(request->folder, size) ? EXIT_SUCCESS : EXIT_FAILURE; }));
        }
        // Counting waits for every child, where a search that stopped at the first failure would
        // leave the others running.
        allPlayed &= std::ranges::count_if(sheets, succeeded) == std::ssize(sheets);
    }
    if (!allPlayed) return EXIT_FAILURE;
    std::printf("The gallery is in %s\n", request->folder.c_str());
    return EXIT_SUCCESS;
}
