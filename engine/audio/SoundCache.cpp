/*
 * Loads sound effects on first request and frees those requested longest ago once their sizes add
 * up to more than the budget. `get` stamps the entry from a running counter, loads it if new, then
 * has `makeRoomBeside` evict. Removals go through `forget`, which keeps the byte count in step
 * with the chunks held.
 */
#include "engine/audio/SoundCache.h"

#include "engine/core/Log.h"

#include <SDL_mixer.h>

namespace engine {
namespace {

bool isOnAnyChannel(const Mix_Chunk* chunk) {
    for (int channel = 0, channels = Mix_AllocateChannels(-1); channel < channels; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
    }
    return false;
}

} // namespace

void reportUnloadedSound(const std::string& file, bool exists) {
    logError("%s: %s", file.c_str(), exists ? Mix_GetError() : "no such sound");
}

EffectCache::EffectCache(std::size_t budgetBytes, IsPlaying isPlaying)
    : budgetBytes_(budgetBytes), isPlaying_(isPlaying ? std::move(isPlaying) : isOnAnyChannel) {}

// The cache keeps ownership, and a later `get` may free the chunk unless it plays by then, so
// start it before asking for another.
Mix_Chunk* EffectCache::get(const std::string& file) {
    const auto [entry, isNew] = effects_.try_emplace(file);
    Effect& effect = entry->second;
    effect.lastAsked = ++asked_;
    if (isNew) {
        effect.chunk = loadSound(file, Mix_LoadWAV);
        if (effect.chunk) bytes_ += effect.chunk->alen;
        // The new chunk is not playing yet, so without being named here it could be freed before
        // it is returned.
        makeRoomBeside(effect.chunk);
    }
    return effect.chunk;
}

void EffectCache::erase(const std::string& file) {
    if (const auto found = effects_.find(file); found != effects_.end()) forget(found);
}

void EffectCache::clear() {
    while (!effects_.empty()) forget(effects_.begin());
}

void EffectCache::forget(Effects::iterator effect) {
    if (Mix_Chunk* chunk = effect->second.chunk) {
        bytes_ -= chunk->alen;
        Mix_FreeChunk(chunk);
    }
    effects_.erase(effect);
}

void EffectCache::makeRoomBeside(const Mix_Chunk* kept) {
    while (bytes_ > budgetBytes_) {
        auto oldest = effects_.end();
        for (auto entry = effects_.begin(); entry != effects_.end(); ++entry) {
            const Mix_Chunk* chunk = entry->second.chunk;
            if (!chunk || chunk == kept || isPlaying_(chunk)) continue;
            if (oldest == effects_.end() || entry->second.lastAsked < oldest->second.lastAsked) oldest = entry;
        }
        // What is left is playing, failed to load or is the new chunk, so the total may stay over
        // budget.
        if (oldest == effects_.end()) return;
        forget(oldest);
    }
}

} // namespace engine
