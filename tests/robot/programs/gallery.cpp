// ./run gallery: lets the robot play every scenario at every size, and keeps the pictures that it takes.
#include "tests/robot/Robot.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

using namespace game;
namespace fs = std::filesystem;

namespace {

struct Run {
    const Scenario* scenario;
    int number;

    std::string name() const { return format("%s-%d", scenario->name.c_str(), number); }
};

int play(const Run& run, desktop::PixelSize size, const fs::path& folder) {
    Robot robot(size);
    robot.galleryFolder = folder;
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
    const pid_t child = fork();
    if (child == 0) std::exit(work());
    return child;
}

bool succeeded(pid_t child) {
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

Color averageOf(const Image& image, int left, int top, int side) {
    std::array<int, 3> sum{};
    for (int i = 0; i < side * side; ++i) {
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
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path& file = entry.path();
        if (file.string().ends_with(ending) && file.filename() != sheetName) pictures.insert(file);
    }
    const int width = size.width / kShrink, height = size.height / kShrink;
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    Image sheet{kColumns * (width + kGap), rows * (height + kGap), {}};
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, kBlack);
    int index = 0;
    for (const fs::path& file : pictures) {
        const Image picture = Image::load(file);
        const int left = index % kColumns * (width + kGap), top = index / kColumns * (height + kGap);
        for (int i = 0; i < width * height; ++i) {
            const auto [y, x] = std::div(i, width);
            sheet.pixels[(top + y) * sheet.width + left + x] = averageOf(picture, x * kShrink, y * kShrink, kShrink);
        }
        ++index;
    }
    return sheet.save(folder / sheetName);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> wanted(argv + std::min(argc, 2), argv + argc);
    std::vector<Run> runs;
    for (const Scenario& scenario : Scenario::all()) {
        for (const int number : scenario.numbers()) runs.push_back({&scenario, number});
    }
    std::erase_if(runs, [&](const Run& run) { return !wanted.empty() && std::ranges::count(wanted, run.name()) == 0; });
    if (argc < 2 || argv[1][0] == '-' || runs.empty()) {
        std::fputs(
            "Usage: ./run gallery DIR [RUN...]\n  A run is a scenario of the robot, such as window-7 or days-1.\n",
            stderr);
        return 2;
    }

    const fs::path folder = fs::absolute(argv[1]);
    std::error_code ignored; // The first picture reports it.
    create_directories(folder, ignored);
    std::vector<pid_t> sizes;
    for (const desktop::PixelSize size : kScreenSizes) {
        sizes.push_back(inChildProcess([&] {
            const auto plays = [&](const Run& run) {
                return succeeded(inChildProcess([&] { return play(run, size, folder); }));
            };
            const bool allPlayed = std::ranges::count_if(runs, plays) == std::ssize(runs);
            return writeContactSheet(folder, size) && allPlayed ? EXIT_SUCCESS : EXIT_FAILURE;
        }));
    }
    if (std::ranges::count_if(sizes, succeeded) != std::ssize(sizes)) return EXIT_FAILURE;
    std::printf("The gallery is in %s\n", folder.c_str());
    return EXIT_SUCCESS;
}
