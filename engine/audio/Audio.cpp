/*
 * Holds the one audio output that the game plays through, silent until setAudio installs another.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

namespace engine {
namespace {

std::unique_ptr<Audio>& current() {
    static auto* output = new std::unique_ptr<Audio>(std::make_unique<Audio>());
    return *output;
}

} // namespace

void Audio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    // Called after the new value is stored, because an output reads the volumes back through the
    // getters.
    applyVolumes();
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    applyVolumes();
}

Audio& audio() { return *current(); }

// The old output is destroyed here, so references from audio() must not be kept across this call.
// Its volumes are not carried over.
void setAudio(std::unique_ptr<Audio> output) { current() = output ? std::move(output) : std::make_unique<Audio>(); }

} // namespace engine
