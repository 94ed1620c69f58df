#include "engine/audio/MixerAudio.h"

#include "engine/audio/SoundCache.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <array>
#include <map>

namespace engine {
namespace {

constexpr int kChannels = 24;
constexpr int kAllChannels = -1;
constexpr int kForever = -1;

/// Loads each file once; music plays from its file, so it takes little memory. One that fails is reported once and
/// stays null.
class MusicCache {
public:
    Mix_Music* get(const std::string& file) {
        const auto [entry, isNew] = music_.try_emplace(file, nullptr, Mix_FreeMusic);
        if (isNew) entry->second.reset(loadSound(file, Mix_LoadMUS));
        return entry->second.get();
    }
    void clear() { music_.clear(); }

private:
    std::map<std::string, std::unique_ptr<Mix_Music, void (*)(Mix_Music*)>> music_;
};

class MixerAudio final : public Audio {
public:
    MixerAudio() { Mix_AllocateChannels(kChannels); }

    ~MixerAudio() override {
        music_.clear();
        effects_.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }

    void playMusic(const std::string& file, bool loop) override {
        if (Mix_Music* music = music_.get(file)) Mix_PlayMusic(music, loop ? kForever : 1);
    }
    void stopMusic() override { Mix_HaltMusic(); }
    void preloadMusic(const std::string& file) override { music_.get(file); }

    EffectHandle playEffect(const std::string& file, bool loop) override {
        Mix_Chunk* chunk = effects_.get(file);
        // The same sound started again at the same instant would only add up and clip.
        if (!chunk || (!loop && chunk == latest_ && SDL_GetTicks64() - latestAt_ < kSameInstantMs)) return 0;
        const int channel = Mix_PlayChannel(kAllChannels, chunk, loop ? kForever : 0);
        if (channel < 0) return 0;
        latest_ = chunk;
        latestAt_ = SDL_GetTicks64();
        return handles_[channel] = ++lastHandle_;
    }

    void stopEffect(EffectHandle handle) override {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (handle != 0 && handles_[channel] == handle) Mix_HaltChannel(channel);
        }
    }
    void stopAllEffects() override {
        Mix_HaltChannel(kAllChannels);
        latest_ = nullptr;
    }
    void preloadEffect(const std::string& file) override { effects_.get(file); }
    void unloadEffect(const std::string& file) override { effects_.erase(file); }

    void setSuspended(bool suspended) override {
        suspended ? Mix_PauseMusic() : Mix_ResumeMusic();
        suspended ? Mix_Pause(kAllChannels) : Mix_Resume(kAllChannels);
    }

private:
    static constexpr Uint64 kSameInstantMs = 10;

    void applyVolumes() override {
        Mix_VolumeMusic(static_cast<int>(musicVolume() * MIX_MAX_VOLUME));
        Mix_Volume(kAllChannels, static_cast<int>(effectsVolume() * MIX_MAX_VOLUME));
    }

    MusicCache music_;
    EffectCache effects_;
    std::array<EffectHandle, kChannels> handles_{};
    EffectHandle lastHandle_ = 0;
    const Mix_Chunk* latest_ = nullptr;
    Uint64 latestAt_ = 0;
};

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// ALSA prints lines of its own for each device that it cannot open, as eight of them on a machine without a sound
/// card, before the mixer fails and the game says so in one. Its error handler is set in the library that SDL uses,
/// which stays loaded.
void quietenAlsa() {
    using ErrorHandler = decltype(&ignoreAlsaError);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto* setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(ignoreAlsaError);
    }
}

} // namespace

std::unique_ptr<Audio> openMixerAudio() {
    constexpr int kSampleRate = 44100, kStereo = 2, kBufferSamples = 1024;
    quietenAlsa();
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) == 0) {
        return std::make_unique<MixerAudio>();
    }
    logNotice("No sound device; playing silently.");
    return nullptr;
}

} // namespace engine
