// The sound switch as the child has set it, booked by the robot from the taps on the sound buttons of the title and
// of the game's menu, whoever plays. The ear judges by it what may sound, so that a switch that the game ignores, or
// one that it sets on its own, is heard.
#pragma once

#include "tests/robot/Robot.h"

namespace game {

class SoundSwitch {
public:
    /// Every run starts on a save that holds no switch, and the game reads none as on.
    bool isOn() const { return on; }
    /// From a tap on a button of the menu until it acts: the switch may have turned or not.
    bool isTurning() const { return turning.has_value(); }
    /// How often it has turned; the ear tells of a turn between two glances by it.
    int turns() const { return turned; }
    /// The first press on a sound button that clicked while the sound was off, or made no click while it was on.
    const std::optional<std::string>& wrongClick() const { return wrongClick_; }

    /// What a test sets by hand, as no child could.
    void setByHand(bool isOn) {
        if (std::exchange(on, isOn) != isOn) ++turned;
    }
    /// The child's finger is coming down, and has come down on the node.
    void pressing() { heardBefore = audio ? audio->unheard.size() : 0; }
    void pressed(const Node& node);
    /// A tap has ended on the node.
    void tapped(const Node& node);
    /// Turns the switch once a tap on the menu has acted.
    void look(Robot& robot);

private:
    /// The loudspeaker switches the sound off, the crossed one on; any other node is no sound button.
    static std::optional<bool> switchesTo(const Node& node);

    bool on = true;
    int turned = 0;
    /// What the game played, and how much of it before the finger came down.
    const RecordingAudio* audio = nullptr;
    std::size_t heardBefore = 0;
    std::optional<std::string> wrongClick_;
    /// A tap on the menu's button acts half a second later, in the scene that it was made in, unless the hall lays
    /// its menu afresh in between: the hall's coming folds it, and that ends what its buttons were about to do.
    /// It is timed, and its window known, from the robot's first look after the tap.
    struct Turning {
        bool on;
        const Scene* scene;
        std::optional<double> due;
        std::optional<WINDOW_ID> window;
    };
    std::optional<Turning> turning;
};

} // namespace game
