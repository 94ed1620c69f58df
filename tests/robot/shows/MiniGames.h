// What the mini-games' tables share: the numbers that their labels show, the board at the end, and the time that
// flies to the clock.
#pragma once

#include "Classes/minigames/MiniTimedLayer.h"
#include "tests/robot/Shows.h"

#include <variant>

namespace game {

/// A flight of time on its way to the clock of a timed game, and the seconds it brings: less than none for time lost.
struct TimeFlight {
    const Node* node;
    int seconds;
};
/// The flights of time on their way to the clock, or the label of one that brings no time the robot knows.
std::variant<std::vector<TimeFlight>, std::string> timeFlights(const minigames::MiniTimedLayer& game);

/// The number that the label shows, if it shows one and nothing else.
std::optional<int> numberOn(const Label& label);
/// The board at the end of a mini-game, once it shows. It lies over the game, on the scene.
Node* verdictBoard(Robot& robot);

} // namespace game
