#include "tests/robot/SoundSwitch.h"

#include "Classes/ui/HomeForm.h"
#include "Classes/ui/NavMenuForm.h"

#include <filesystem>

namespace game {
namespace {

/// The menu's buttons act this long after their tap.
constexpr double kMenusWait = 0.5;

template <class T> const T* ancestorOfKind(const Node& node) {
    for (const Node* at = &node; at; at = at->parent()) {
        if (const auto* found = dynamic_cast<const T*>(at)) return found;
    }
    return nullptr;
}

} // namespace

std::optional<bool> SoundSwitch::switchesTo(const Node& node) {
    if (node.name() != "Btn_SoundOn" && node.name() != "Btn_SoundOff") return {};
    if (!ancestorOfKind<HomeForm>(node) && !ancestorOfKind<NavMenuForm>(node)) return {};
    return node.name() == "Btn_SoundOff";
}

void SoundSwitch::pressed(const Node& node) {
    const std::optional<bool> to = switchesTo(node);
    if (!to || turning || wrongClick_ || !audio || audio->unheard.size() < heardBefore) return;
    // Every button clicks as the finger comes down: the loudspeaker while the sound is still on, before it switches
    // off; the crossed one while it is still off, which is none.
    const bool clicked = std::ranges::any_of(audio->unheard.begin() + static_cast<std::ptrdiff_t>(heardBefore),
                                             audio->unheard.end(), [](const RecordingAudio::Unheard& sound) {
                                                 return std::filesystem::path(sound.file).stem() == "button_click";
                                             });
    if (clicked != on)
        wrongClick_ = on ? format("is missing as %s is pressed with the sound on", node.name().c_str())
                         : format("plays as %s is pressed with the sound off", node.name().c_str());
}

void SoundSwitch::tapped(const Node& node) {
    const std::optional<bool> to = switchesTo(node);
    if (!to) return;
    if (ancestorOfKind<HomeForm>(node)) {
        if (std::exchange(on, *to) != *to) ++turned;
        return;
    }
    turning = Turning{*to, Director::instance().runningScene(), {}, {}};
}

void SoundSwitch::look(Robot& robot) {
    audio = robot.sounds;
    if (!turning) return;
    const bool isHallsComing =
        turning->window && *turning->window != WINDOW_ID_HALL && robot.window() == WINDOW_ID_HALL;
    if (Director::instance().runningScene() != turning->scene || isHallsComing) {
        turning.reset();
        return;
    }
    turning->window = robot.window();
    // The tap came before the step that the robot has just looked after.
    if (!turning->due) turning->due = robot.sceneRunSeconds() - kStep + kMenusWait;
    if (robot.sceneRunSeconds() < *turning->due - kStep / 2) return;
    if (std::exchange(on, turning->on) != turning->on) ++turned;
    turning.reset();
}

} // namespace game
