// Decoded sounds, kept for their next play.
#pragma once

#include "engine/core/Files.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct Mix_Chunk;

namespace engine {

/// Says in the log why a sound did not load: `exists` tells whether its file is there.
void reportUnloadedSound(const std::string& file, bool exists);

/// Null, reported, when the file is missing or broken; null and unreported when none is named.
template <class Load> auto loadSound(const std::string& file, Load load) -> decltype(load("")) {
    if (file.empty()) return nullptr;
    const auto path = files::locate(file);
    auto* sound = path ? load(path->c_str()) : nullptr;
    if (!sound) reportUnloadedSound(file, path.has_value());
    return sound;
}

/// Decoded, an effect takes about ten times the memory that its file does. So past a budget the effects asked for
/// longest ago give way, unless they are playing, and are decoded again when next asked for. One that fails to load
/// is reported once and stays null.
class EffectCache {
public:
    static constexpr std::size_t kBudgetBytes = std::size_t{2} << 20; ///< About 12 seconds of sound.
    using IsPlaying = std::function<bool(const Mix_Chunk*)>;

    /// By default an effect plays while any of the mixer's channels plays it, paused or not.
    explicit EffectCache(std::size_t budgetBytes = kBudgetBytes, IsPlaying isPlaying = {});
    EffectCache(const EffectCache&) = delete;
    EffectCache& operator=(const EffectCache&) = delete;
    ~EffectCache() { clear(); }

    Mix_Chunk* get(const std::string& file);
    void erase(const std::string& file);
    void clear();
    bool holds(const std::string& file) const { return effects_.contains(file); }
    /// Of the decoded samples.
    std::size_t bytes() const { return bytes_; }

private:
    struct Effect {
        Mix_Chunk* chunk = nullptr; ///< Owned.
        std::uint64_t lastAsked = 0;
    };
    using Effects = std::map<std::string, Effect>;

    void forget(Effects::iterator effect);
    void makeRoomBeside(const Mix_Chunk* kept);

    std::size_t budgetBytes_;
    IsPlaying isPlaying_;
    Effects effects_;
    std::size_t bytes_ = 0;
    std::uint64_t asked_ = 0;
};

} // namespace engine
