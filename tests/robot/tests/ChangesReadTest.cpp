// Every element that changes while the robot and the toddler play is read by a row of its screen's table, or is a
// decoration named below with its reason. The plays are the optimised robot's, side by side, each writing what
// changed and what the tables read (Changes.h).
#include "tests/support/Testing.h"

#include <fstream>

namespace game {
namespace {

/// What changes and tells the child nothing of the play's state, each with its reason.
struct Decoration {
    // Has to equal, letter for letter, what a record writes after "changed ", the screen's name
    // included.
    const char* element;
    const char* reason;
};
// An entry works both ways: it excuses an element that no row reads, and it fails the test as soon
// as a row does read it.
constexpr Decoration kDecorations[] = {
    {"game::ToyForm: Img_Chips_Dot1", "a marker of where a chip waits on the tray, which draws nothing"},
    {"game::ToyForm: Img_Chips_Dot2", "a marker of where a chip waits on the tray, which draws nothing"},
    {"game::ToyForm: Img_Chips_Dot3", "a marker of where a chip waits on the tray, which draws nothing"},
    {"game::CelebrateForm: Img_Title_Light", "the light behind the title fades in and turns, for show"},
    {"game::CelebrateForm: a engine::Skeleton",
     "the party poppers in two corners, which burst and then loop, for show"},
    {"minigames::MiniFishingScene: a minigames::Fish in Minigames/Mini_Game_Fishing.json",
     "the fish that the child hooks: the play itself, whose catches the score counts"},
    {"minigames::MiniHitMouseScene: a engine::Armature in Minigames/Mini_Game_HitMouse.json",
     "the hammer's blow where the finger lands"},
};

/// The runs that show every screen and, under the toddler, most of what a screen can do.
std::vector<std::vector<std::string>> plays() {
    // Each inner list holds the words of one robot's command line, with a fixed seed.
    std::vector<std::vector<std::string>> all{{"days", "12", "--seed", "8100701"},
                                              {"mash", "--minutes", "10", "--seed", "8100702"},
                                              {"mash", "--minutes", "10", "--seed", "8100703", "--size", "1024x768"},
                                              {"tour", "--seed", "8100704"},
                                              {"rewards", "--seed", "8100705"}};
    for (const int game : {0, 1, 2}) all.push_back({"minigame", std::to_string(game), "--seed", "8100706"});
    for (const int window : Scenario::named("window").numbers()) {
        // Takes both ends of the range, so it relies on the numeric order of the window ids.
        // Adding the id to the seed gives each window a seed of its own.
        if (window >= WINDOW_ID_VEGATABLE_SUPPLY && window <= WINDOW_ID_BARROW)
            all.push_back({"mash-window", std::to_string(window), "--seed", std::to_string(8100710 + window)});
    }
    return all;
}

// One robot at play: its process, the end of the pipe its output is read from, the file it records
// to, and its words for the failure message.
struct Running {
    pid_t child;
    int output;
    std::filesystem::path record;
    std::string name;
};

// The number names the record, so run 3 writes 3.txt and robots playing side by side never share a
// file.
Running start(const std::vector<std::string>& play, const TemporaryFolder& folder, int number) {
    Running run{0, -1, folder.path / format("%d.txt", number), ""};
    for (const std::string& word : play) run.name += word + " ";
    std::vector<std::string> words{OPTIMISED_ROBOT};
    words.insert(words.end(), play.begin(), play.end());
    words.insert(words.end(), {"--changes", run.record.string()});
    int ends[2];
    if (pipe(ends) != 0) return run;
    run.child = fork();
    if (run.child == 0) {
        close(ends[0]);
        // Both streams go into the one pipe, so the errors arrive together with the ordinary
        // output.
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        // execv wants an array of pointers ended by a null. They point into the strings of words,
        // which must stay unchanged until the call.
        std::vector<char*> arguments;
        arguments.reserve(words.size() + 1);
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        execv(OPTIMISED_ROBOT, arguments.data());
        // Reached only when execv fails. The message goes down the pipe to the test, and _exit
        // leaves without running the exit handlers copied from the test's process.
        std::perror(OPTIMISED_ROBOT " (./run robot builds it)");
        _exit(EXIT_FAILURE);
    }
    // The reader sees the end of the output only when no process holds the writing end. Closing it
    // here, before the next start forks, also keeps later robots from inheriting it.
    close(ends[1]);
    run.output = ends[0];
    return run;
}

TEST(ElementsThatChange, AreReadByTheirScreensTables) {
    const TemporaryFolder folder;
    // Gathered over all plays, so an element that changes in one run may be read in another.
    std::set<std::string> changed, read;
    const auto all = plays();
    constexpr std::size_t kSideBySide = 6;
    // Robots run in batches of six, and the next batch starts when the whole one before is
    // collected; 14 plays would go as 6, 6 and 2.
    for (std::size_t first = 0; first < all.size(); first += kSideBySide) {
        std::vector<Running> runs;
        for (std::size_t i = first; i < std::min(all.size(), first + kSideBySide); ++i)
            runs.push_back(start(all[i], folder, static_cast<int>(i)));
        for (Running& run : runs) {
            const ChildOutput output = outputOf(run.child, run.output);
            EXPECT_TRUE(output.succeeded) << run.name << ": " << output.text;
            std::ifstream record(run.record);
            for (std::string line; std::getline(record, line);) {
                // Cuts off the leading word and its space, 8 characters here and 5 below, so that
                // both sets hold names that can be compared.
                if (line.starts_with("changed ")) changed.insert(line.substr(8));
                if (line.starts_with("read ")) read.insert(line.substr(5));
            }
        }
    }
    // Without this, empty records would leave nothing unread and the test would pass having seen
    // nothing.
    EXPECT_GT(changed.size(), 100U) << "the record saw little change";
    std::string unread;
    for (const std::string& element : changed) {
        // The element is a std::string, so the comparison with the table goes by text and not by
        // pointer.
        const bool isDecoration =
            std::ranges::find(kDecorations, element, &Decoration::element) != std::end(kDecorations);
        if (!read.contains(element) && !isDecoration) unread += "\n  " + element;
    }
    // All unread elements are collected first, so one failure lists every one of them.
    EXPECT_EQ(unread, "") << "these change, and no row of their screen reads them";
    for (const auto& decoration : kDecorations) {
        EXPECT_FALSE(read.contains(decoration.element)) << decoration.element << " is read: it is no decoration";
    }
}

} // namespace
} // namespace game
