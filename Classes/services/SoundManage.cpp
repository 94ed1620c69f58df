/*
 * Plays music and effects by id while the saved sound switch is on, and restores what should be
 * heard when it is switched on again. For that it keeps the id, handle and loop flag of the last
 * remembered effect, while the music is chosen by the default scene.
 */
#include "Classes/services/SoundManage.h"

#include "Classes/Entity/SaveManage.h"

namespace game {

SoundManage::SoundManage() : soundOn(SaveManage::getInstance()->getBoolSave(IS_SOUND_ON, true)) {
    // Creates the catalogue now, so that its records are not first read when a sound is due.
    SoundList::getInstance();
}

void SoundManage::setSoundOn(bool on) {
    // `exchange` stores the new state before the branches run. `playMusic` and `playSound` test
    // `soundOn`, so they would stay silent below if it were set later.
    if (std::exchange(soundOn, on)) {
        audio().stopMusic();
        audio().stopEffect(rememberedHandle);
    } else if (on) {
        playMusic(defaultScene == SOUND_SCENE_TITLE ? MUSIC_TITLE : MUSIC_HALL);
        if (rememberedHandle != 0 && rememberedLoop) playSound(rememberedId, true, true);
    }
    SaveManage::getInstance()->setBoolSave(IS_SOUND_ON, on);
}

// A request made while the sound is off is dropped, not noted; switching on starts the track of
// the default scene instead.
void SoundManage::playMusic(RES_SOUND_ID id) {
    const Sound* sound = SoundList::getInstance()->getSoundByID(id);
    if (soundOn && sound) audio().playMusic(sound->soundFile(), true);
}

void SoundManage::playSound(RES_SOUND_ID id, bool remember, bool loop) {
    if (soundOn) {
        const Sound* sound = SoundList::getInstance()->getSoundByID(id);
        if (!sound) return;
        const EffectHandle handle = audio().playEffect(sound->soundFile(), loop);
        if (remember) rememberedHandle = handle;
        if (remember && loop) loopedEffects.emplace(id, handle);
    }
    // Also reached with the sound off, so the id and loop flag follow the latest remembered
    // request even when nothing was played.
    if (remember) {
        rememberedLoop = loop;
        rememberedId = id;
    }
}

void SoundManage::stopSound() {
    rememberedHandle = 0; // Also with the sound off, or switching it on would bring back a loop that is over.
    audio().stopAllEffects();
}

void SoundManage::stopSound(RES_SOUND_ID id) {
    if (soundOn) loopedEffects.erase(id);
    audio().stopAllEffects();
}

void SoundManage::stopAllSound() {
    loopedEffects.clear();
    audio().stopAllEffects();
}

void SoundManage::preLoadByScene(int sceneId) {
    for (const Sound* sound : SoundList::getInstance()->getSoundListByScene(sceneId)) {
        sound->IsMusic ? audio().preloadMusic(sound->soundFile()) : audio().preloadEffect(sound->soundFile());
    }
}

void SoundManage::unLoadByScene(int sceneId) {
    for (const Sound* sound : SoundList::getInstance()->getSoundListByScene(sceneId)) {
        // Music files are passed over: they are preloaded by scene but not unloaded here.
        if (!sound->IsMusic) audio().unloadEffect(sound->soundFile());
    }
}

} // namespace game
