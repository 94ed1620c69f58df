/*
 * Plays the fire safety station one tool per call: the script picks a tool that is not done and
 * within reach, drags it to its target, checks the result and returns. Progress is read from the
 * station through doneItems, so nothing is remembered between calls. With an odd seed and nothing
 * done yet, the tool is first dropped on another tool's place, which must refuse it.
 */
#include "Classes/stations/FireControlForm.h"
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

/// By the tool's tag: the picture that its place takes when the tool is there.
constexpr const char* kInPlace[] = {"imgs/firecontrol/ui_fire_5.png", "imgs/firecontrol/ui_fire_3_1.png",
                                    "imgs/firecontrol/ui_fire_4_1.png", "imgs/firecontrol/ui_fire_11.png"};

// Compares position alone, within one unit; the overload in Effects.h that takes a reference also
// wants the resting scale.
bool isHome(const ItemWidget* tool) { return distance(tool->image->position(), tool->getDefaultPosition()) < 1; }

/// Another tool's place takes nothing: the tool goes back to the board, still to be done.
void tryWrongPlace(Robot& robot, FireControlForm& station, const ItemWidget* tool) {
    const auto& all = station.getItems();
    const auto tools = robot.inSomeOrder(std::vector<const ItemWidget*>(all.begin(), all.end()));
    // One whose way there misses the tool's own place.
    const auto other = std::ranges::find_if(tools, [&](const ItemWidget* item) {
        return item != tool &&
               !passesOver(robot, tool->image, item->target->worldBox().center(), tool->target, carriedGrowth(*tool));
    });
    // A tool out of reach ends here too, since passesOver answers true for it; the trial is then
    // skipped without failing the run.
    if (other == tools.end()) return;
    const auto* place = &robot.as<ImageView>((*other)->target, "dragging a tool onto another tool's place");
    const std::string before = place->picture().name();
    if (!robot.drag(tool->image, place->worldBox().center())) return;
    robot.wait(0.3f);
    const std::string move = "dragging a tool onto another tool's place";
    robot.expect(!tool->hasDone && tool->isEnabled() && isHome(tool), move, "the tool did not go back to the board");
    robot.expect(place->picture().name() == before, move, "the place took it");
}

const Script<FireControlForm> script([](Robot& robot, FireControlForm& station) {
    robot.shot("fire-safety");
    if (doneItems(station) == 2) robot.shot("fire-safety-half", 1);
    if (doneItems(station) == 3) robot.shot("fire-safety-filled", 1);
    const auto& tools = station.getItems();
    for (const ItemWidget* tool : robot.inSomeOrder(std::vector<const ItemWidget*>(tools.begin(), tools.end()))) {
        if (tool->hasDone || !robot.reach(tool->image)) continue;
        // A refused tool must come back enabled, because this same call goes on to drag it to its
        // own place.
        if (doneItems(station) == 0 && robot.seed % 2) tryWrongPlace(robot, station, tool);
        // Counted after the wrong drop, so that its sounds cannot satisfy the checks below.
        const int pickUps = played(robot, "button_click");
        const int landings = played(robot, "item_landed");
        // Read before the drag changes the count: with 3 tools done this one must bring the
        // result, with 0 to 2 it must not.
        const bool wasLast = doneItems(station) == 3;
        if (!robot.drag(tool)) return;
        robot.wait(0.3f);
        // Tags start at 0: tag 0 is reported as tool 1 and looks up kInPlace[0].
        const std::string move = format("dragging tool %d onto its place", tool->image->tag() + 1);
        const auto* place = &robot.as<ImageView>(tool->target, move);
        robot.expect(place->picture().name() == kInPlace[tool->image->tag()], move, "the place does not show it");
        robot.expect(tool->hasDone && !tool->isEnabled() && tool->image->find("Img_Ok")->isVisible(), move,
                     "the tool on the board is not ticked and put away");
        robot.expect(isHome(tool), move, "the tool did not go back to the board");
        robot.expect(hasPlayedSince(robot, "button_click", pickUps), move, "no sound when it was picked up");
        robot.expect(hasPlayedOnceSince(robot, "item_landed", landings), move, "item_landed did not play");
        robot.expect(station.isFinished() == wasLast, move,
                     wasLast ? "the last tool brought no result" : "the result came before the last tool");
        return;
    }
});

} // namespace
} // namespace game
