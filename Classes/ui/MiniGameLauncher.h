// The game's side of the mini-games, which know nothing of it.
#pragma once

#include "Classes/Prelude.h"
#include "Classes/minigames/MiniGameData.h"

namespace game {

/// What a won mini-game is worth.
inline constexpr int kMiniGameReward = 50;

/// Silences the game and covers its scene with the mini-games. `onResult` gets a `minigames::MiniGameResult`
/// just before the scene comes back, and pays the reward if it is due.
void startMiniGame(const std::function<void(int)>& onResult);
/// How many times the mini-games have covered the game. A wait that sees it change has outlived the screen it was for.
int miniGameVisits();

} // namespace game
