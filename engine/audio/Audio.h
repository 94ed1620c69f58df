// Music and sound effects. This base class is silent; an output overrides it.
#pragma once

#include <memory>
#include <string>

namespace engine {

/// Names one playing of an effect; 0 names none.
using EffectHandle = unsigned;

class Audio {
public:
    virtual ~Audio() = default;

    /// Replaces the present music.
    virtual void playMusic(const std::string& /*file*/, bool /*loop*/) {}
    virtual void stopMusic() {}
    virtual void preloadMusic(const std::string& /*file*/) {}

    virtual EffectHandle playEffect(const std::string& /*file*/, bool /*loop*/) { return 0; }
    /// Does nothing for an effect that is already over.
    virtual void stopEffect(EffectHandle) {}
    virtual void stopAllEffects() {}
    virtual void preloadEffect(const std::string& /*file*/) {}
    virtual void unloadEffect(const std::string& /*file*/) {}

    /// Holds everything while the game is out of sight.
    virtual void setSuspended(bool) {}

    // Volumes run from 0 to 1.
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);

protected:
    virtual void applyVolumes() {}

private:
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

Audio& audio();
/// Null brings back silence.
void setAudio(std::unique_ptr<Audio> output);

} // namespace engine
