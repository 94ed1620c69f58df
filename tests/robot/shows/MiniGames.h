// What the mini-games' tables share: the numbers that their labels show, the board at the end, and the time that
// flies to the clock.
#pragma once

#include "Classes/minigames/MiniBaseLayer.h"
#include "Classes/minigames/MiniTimedLayer.h"
#include "tests/robot/Shows.h"

#include <variant>

namespace game {

/// The stars that fly from a catch to the score, followed from glance to glance: a star that has gone has landed,
/// and adds a point to the score, and its coin sound, while the game is on.
class StarFlights {
public:
    struct Landed {
        int all = 0;
        /// Those that surely landed while the game was on: all, unless it is over now.
        int scoring = 0;
    };
    /// The stars landed since the last look.
    Landed look(const minigames::MiniBaseLayer& game);

private:
    std::vector<const Node*> flying;
    NodeSet alive;
};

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
