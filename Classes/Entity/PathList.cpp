/*
 * Collects the positions of the named dots from a layout, then loads the path steps with them, so
 * that each step carries its own position.
 */
#include "Classes/Entity/PathList.h"

namespace game {

PathList::PathList() {
    constexpr int kLastDot = 30;
    Node* panel = loadLayout("ui/UI_Hall_Path.csb")->find("Panel_Path");
    Path::Dots dots;
    for (int number = 0; number <= kLastDot; ++number) {
        // Numbers without a dot are skipped.
        if (const Node* dot = panel->seek(format("Dot_%d", number))) dots[dot->name()] = dot->position();
    }
    steps.load(ConfigDataCenter::getInstance()->path(), dots);
}

} // namespace game
