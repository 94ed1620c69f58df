// Included by every header of the game: the engine's names, usable without their prefix.
#pragma once

#include "engine/Engine.h"

#include <algorithm>
#include <array>

namespace game {
using namespace engine;
}
