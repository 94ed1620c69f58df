// What the host's own screens show: the parents' page, the question before leaving and the video. They are not
// the game's forms, but scenes that the host lays over the game.
#include "tests/robot/Shows.h"

#include <cstdlib>

namespace game {
namespace {

/// A table of the host's screen that holds the part of that name.
void addHostTable(const char* screen, const char* markedBy, std::vector<Shown<Node>> rows) {
    AnyShows::all().push_back({screen,
                               [markedBy](const Node& node) {
                                   return &node == Director::instance().overlay() &&
                                          const_cast<Node&>(node).seek(markedBy);
                               },
                               std::move(rows)});
}

/// The robot's home folder, as it gave it to the game.
std::string home() {
    const char* folder = std::getenv("HOME");
    return folder ? folder : "";
}

/// A path as the page shows it on its plate: the whole of it, in the plate.
Difference unlessPath(Robot& robot, Node& page, const char* name, const std::string& wanted) {
    const auto& label = partOf<Label>(robot, page, format("Label_%s", name));
    if (!isSeen(label)) return "does not show";
    if (label.string() != wanted) return format("shows %s, not %s", label.string().c_str(), wanted.c_str());
    return unlessWithin(label, partOf(robot, page, format("Img_%s_Plate", name)).worldBox(), "its plate");
}

/// The video lasts three seconds, and then gives way to the game.
constexpr double kVideoSeconds = 3;
/// How long the video has played: not while the game is put aside, when nothing moves.
struct Showing {
    double played = 0;
    double glance = -1;
};

const bool registered =
    (addHostTable("HostParentsPage", "Label_Saves",
                  {
                      {"where the progress is kept", "the save file in the home's data folder",
                       [](Robot& robot, Node& page) {
                           return unlessPath(robot, page, "Saves", home() + "/.local/share/tolvendi/save.sqlite");
                       }},
                      {"where the photos are kept", "the game's folder in the home's pictures",
                       [](Robot& robot, Node& page) {
                           return unlessPath(robot, page, "Photos", home() + "/Pictures/Tolvendi");
                       }},
                      {"the OK button", "wholly in the window",
                       [](Robot& robot, Node& page) -> Difference {
                           const Node& button = partOf(robot, page, "Btn_OK");
                           if (!isSeen(button)) return "does not show";
                           return unlessWithin(button);
                       }},
                      {"the veil", "over the whole game",
                       [](Robot& robot, Node& page) { return unlessCovering(partOf(robot, page, "Panel_Veil")); }},
                  }),
     addHostTable(
         "HostExitQuestion", "Btn_Yes",
         {
             {"the answers", "a yes and a no, both wholly in the window",
              [](Robot& robot, Node& question) -> Difference {
                  for (const char* name : {"Btn_Yes", "Btn_No"}) {
                      const Node& button = partOf(robot, question, name);
                      if (!isSeen(button)) return format("shows no %s", name);
                      if (Difference out = unlessWithin(button)) return out;
                  }
                  return {};
              }},
             {"the door", "the way out, on the card",
              [](Robot& robot, Node& question) -> Difference {
                  const Node& door = partOf(robot, question, "Img_Door");
                  if (!isSeen(door)) return "does not show";
                  return unlessWithin(door);
              }},
             {"the veil", "over the whole game",
              [](Robot& robot, Node& question) { return unlessCovering(partOf(robot, question, "Panel_Veil")); }},
         }),
     addHostTable("HostVideoScreen", "Panel_Stage",
                  {
                      {"the stage", "the whole window, at any shape",
                       [](Robot& robot, Node& video) { return unlessCovering(partOf(robot, video, "Panel_Stage")); }},
                      {"the show", "the logo and the dancers, in the window",
                       [](Robot& robot, Node& video) -> Difference {
                           const Node& logo = partOf(robot, video, "Img_Logo");
                           if (!isSeen(logo)) return "shows no logo";
                           if (!isSeen(partOf(robot, video, "Node_Assistant"))) return "shows no assistant";
                           return unlessWithin(logo);
                       }},
                      {"its length", "three seconds from when it came, and then the game again",
                       [](Robot& robot, Node& video) -> Difference {
                           auto& showing = memoryOf<Showing>(video);
                           const double now = robot.gameSeconds();
                           // Glances stop while the game is put aside.
                           if (showing.glance >= 0 && now - showing.glance <= kLongestGlance &&
                               Director::instance().isAnimating())
                               showing.played += now - showing.glance;
                           showing.glance = now;
                           if (showing.played <= kVideoSeconds) return {};
                           return format("has shown for %.1f s", showing.played);
                       }},
                  }),
     true);

} // namespace
} // namespace game
