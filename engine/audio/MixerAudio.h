// Sound through the machine's sound device.
#pragma once

#include "engine/audio/Audio.h"

namespace engine {

/// Null, with a line in the log, when there is no device.
std::unique_ptr<Audio> openMixerAudio();

} // namespace engine
