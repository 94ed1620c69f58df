// What changes on the screens while the robot and the toddler play, and which of it the tables of what the screens
// show read. At each glance the record compares every node of a screen that has a table with what it showed at the
// glance before: its picture, whether it shows, its text and its colour; and for a figure, its clip and which way it
// faces. A node is named by its screen and its name, or, unnamed, by its kind and the nearest name above it, so that
// the record of one run can be laid beside another's. What only loops, as a figure's parts moved by its clip or a
// blinking hint, is left out: a node that changes at nearly every glance of a stretch is looping, not telling.
#pragma once

#include "tests/robot/Robot.h"

#include <set>
#include <unordered_map>

namespace game {

class ChangeRecord {
public:
    /// Compares each node with what it showed at the last glance.
    void glance();
    /// Notes that the row being judged reads the node: the helpers that rows read the screens by call it.
    static void noteRead(const Node& node);
    /// While one lives, the rows judged read for the record of that robot.
    class Reading {
    public:
        explicit Reading(ChangeRecord& record);
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
        ~Reading();
    };

    /// The nodes that changed and the nodes read, "game::HallForm: Img_Wallpaper".
    std::set<std::string> changed, read;
    /// Lines "changed NAME" and "read NAME", as the test of the nodes that change takes them.
    std::string asText() const;

private:
    /// What a node showed at the last glance. A node is known by its address, its parent, its kind and its name, so
    /// that one made where another died is known for another unless it stands in for it in every way.
    struct Look {
        const Node* parent = nullptr;
        const std::type_info* kind = nullptr;
        std::string name;
        std::string shown;
        /// The glance of its last change, and whether that change came soon after the one before.
        int lastChange = -1;
        bool loops = false;
        /// Its name in the record, once it has changed.
        std::string recordName;
    };
    /// Enters a change that no other followed soon: the node told something.
    void settle(const Look& look);
    /// The name of the node in the record, with the screen it is on; empty off the screens that have tables.
    static std::string nameOf(const Node& node);

    std::unordered_map<const Node*, Look> lastLooks;
    std::vector<RefPtr<Node>> readNow;
    int glances = 0;
    static ChangeRecord* reading;
};

} // namespace game
