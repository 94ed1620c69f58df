// What the mini-games' tables share: the numbers that their labels show, and the board at the end.
#pragma once

#include "tests/robot/Shows.h"

namespace game {

/// The number that the label shows, if it shows one and nothing else.
std::optional<int> numberOn(const Label& label);
/// The board at the end of a mini-game, once it shows. It lies over the game, on the scene.
Node* verdictBoard(Robot& robot);

} // namespace game
