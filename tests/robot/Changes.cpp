/*
 * Records which nodes of the running scene visibly change and which ones a test reads, both under
 * names that do not depend on addresses. Each glance walks the scene, compares every node with its
 * look at the glance before, and waits some glances to tell a single change from a loop. Reads are
 * gathered only while a Reading object lives, and are named when it ends. Both kinds share nameOf,
 * so a change and a read of the same node give the same text and can be compared.
 */
#include "tests/robot/Changes.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

/// A change within this many glances of the node's last one is a loop's, as is that last one.
constexpr int kLoopGlances = 10;

// Only a Layer can have a table. Names begin at such a node, and a glance looks only at it and
// what lies beneath it.
bool hasTable(const Node& node) {
    return dynamic_cast<const Layer*>(&node) &&
           std::ranges::any_of(AnyShows::all(), [&](const AnyShows& table) { return table.judges(node); });
}

/// What a child sees of the node itself: whether it shows, its picture, its text and its colour; of a figure, its
/// clip and which way it faces.
std::string lookOf(const Node& node) {
    // Position is left out, so a node that merely moves has not changed.
    const Color color = node.color();
    std::string look =
        format("%d %02x%02x%02x%02x", node.isVisible() && node.opacity() > 0, color.r, color.g, color.b, color.a);
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) look += " " + sprite->picture().name();
    if (const auto* image = dynamic_cast<const ImageView*>(&node)) look += " " + image->picture().name();
    if (const auto* label = dynamic_cast<const Label*>(&node)) look += " " + label->string();
    if (const auto* figure = dynamic_cast<const Rig*>(&node))
        look += format(" %s %s", figure->currentAnimation().c_str(), node.scale().x < 0 ? "left" : "right");
    return look;
}

} // namespace

ChangeRecord* ChangeRecord::reading = nullptr;

ChangeRecord::Reading::Reading(ChangeRecord& record) { reading = &record; }

ChangeRecord::Reading::~Reading() {
    // Taken out of the record first, so a read noted while the names are worked out cannot grow
    // the list being walked.
    std::vector<RefPtr<Node>> nodes = std::exchange(reading->readNow, {});
    // Sorting by address brings repeated reads of one node together, as unique drops only
    // neighbours.
    std::ranges::sort(nodes, {}, [](const RefPtr<Node>& node) { return node.get(); });
    const auto [end, last] = std::ranges::unique(nodes, {}, [](const RefPtr<Node>& node) { return node.get(); });
    nodes.erase(end, last);
    for (const RefPtr<Node>& node : nodes) {
        if (std::string name = nameOf(*node); !name.empty()) reading->read.insert(std::move(name));
    }
    reading = nullptr;
}

// Does nothing outside a Reading. The reference keeps the node alive until the Reading ends, even
// if it leaves the scene before that; counting it needs a pointer that is not const.
void ChangeRecord::noteRead(const Node& node) {
    if (reading) reading->readNow.emplace_back(const_cast<Node*>(&node));
}

// Climbs to the nearest node with a table and keeps the first name met on the way. An unnamed
// Label inside "row" on a Shop becomes "Shop: a Label in row"; were it named "price", it would be
// "Shop: price". The result is empty for a node that has a table itself or has none above it.
std::string ChangeRecord::nameOf(const Node& node) {
    const Node* named = nullptr;
    for (const Node* at = &node; at; at = at->parent()) {
        if (hasTable(*at)) {
            if (at == &node) return {};
            const std::string kind = Robot::kindOf(node);
            if (!named) return format("%s: a %s", Robot::kindOf(*at).c_str(), kind.c_str());
            if (named == &node) return format("%s: %s", Robot::kindOf(*at).c_str(), node.name().c_str());
            return format("%s: a %s in %s", Robot::kindOf(*at).c_str(), kind.c_str(), named->name().c_str());
        }
        if (!named && !at->name().empty()) named = at;
    }
    return {};
}

// A node that never changed has lastChange -1 and is passed over, as is one whose last change
// belonged to a loop.
void ChangeRecord::settle(const Look& look) {
    if (look.lastChange >= 0 && !look.loops && !look.recordName.empty()) changed.insert(look.recordName);
}

void ChangeRecord::glance() {
    ++glances;
    std::unordered_map<const Node*, Look> now;
    const auto look = [&](auto& self, Node& node, bool onScreen) -> void {
        if (dynamic_cast<const ParticleSystem*>(&node)) return;
        // Once a node with a table is met, everything beneath it counts as on screen too.
        onScreen = onScreen || hasTable(node);
        if (onScreen) {
            Look& seen = now[&node];
            seen = {node.parent(), &typeid(node), node.name(), lookOf(node), -1, false, {}};
            const auto before = lastLooks.find(&node);
            // A new node may be given the address of one that is gone, so the address alone proves
            // nothing; parent, kind and name must agree as well. Otherwise the node starts afresh,
            // without a change.
            const bool isKnown = before != lastLooks.end() && before->second.parent == seen.parent &&
                                 *before->second.kind == *seen.kind && before->second.name == seen.name;
            if (isKnown) {
                const Look& last = before->second;
                seen.lastChange = last.lastChange;
                seen.loops = last.loops;
                seen.recordName = last.recordName;
                if (seen.shown != last.shown) {
                    // After a change at glance 20, one at 26 is only 6 later and marks a loop.
                    // Another at 50 comes 24 after that and counts as a single change again.
                    seen.loops = last.lastChange >= 0 && glances - last.lastChange <= kLoopGlances;
                    seen.lastChange = glances;
                    // Named now, while its parents can still be climbed; settle may come after the
                    // node has gone.
                    if (!seen.loops && seen.recordName.empty()) seen.recordName = nameOf(node);
                } else if (glances - seen.lastChange == kLoopGlances + 1) {
                    // Reached once for each change, at the eleventh glance without another: a
                    // change at 20 settles at 31.
                    settle(seen);
                }
            }
        }
        // A figure's parts move by its clips.
        if (dynamic_cast<const Rig*>(&node)) return;
        for (const auto& child : node.children()) self(self, *child, onScreen);
    };
    if (Scene* running = Director::instance().runningScene()) look(look, *running, false);
    // A node that went, or left the scene, soon after its change told something as well.
    for (const auto& [node, last] : lastLooks) {
        // The extra one covers a node missing from the very glance that would have settled it.
        // Only the stored look is used here, since the pointer may lead to a node that no longer
        // exists.
        if (!now.contains(node) && glances - last.lastChange <= kLoopGlances + 1) settle(last);
    }
    lastLooks = std::move(now);
}

std::string ChangeRecord::asText() const {
    std::string text;
    for (const std::string& name : changed) text += "changed " + name + "\n";
    for (const std::string& name : read) text += "read " + name + "\n";
    return text;
}

} // namespace game
