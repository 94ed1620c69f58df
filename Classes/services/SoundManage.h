// The catalogue of sounds, and playing them by id under the saved sound switch.
#pragma once

#include "Classes/Entity/Record.h"

namespace game {

struct Sound : Record {
    using Record::Record;
    const int SoundID = integer("SoundID");
    const std::string SoundKey = textOrEmpty("SoundKey");
    const std::string SoundName = textOrEmpty("SoundName");
    const int SceneID = integer("SceneID");
    const int IsLoop = integer("IsLoop");
    const bool IsMusic = flag("IsMusic");
    const std::string IosFile = textOrEmpty("IosFile");
    const std::string AndroidFile = textOrEmpty("AndroidFile");
    const std::string MusicFile = textOrEmpty("MusicFile");

    std::string soundFile() const { return MusicFile == "null" ? "" : AndroidFile + MusicFile + ".ogg"; }
};

class SoundList : public zan::Singleton<SoundList, Ref> {
public:
    const Sound* getSoundByID(int id) const { return sounds.first(&Sound::SoundID, id); }
    std::vector<const Sound*> getSoundListByScene(int sceneId) const { return sounds.where(&Sound::SceneID, sceneId); }
    std::vector<const Sound*> getAllSounds() const { return sounds.all(); }

private:
    RecordTable<Sound> sounds{ConfigDataCenter::getInstance()->sound()};
};

/// Decides which music starts when the sound is switched on.
enum SoundScene : int { SOUND_SCENE_TITLE = 0, SOUND_SCENE_GAME = 1 };

class SoundManage : public zan::Singleton<SoundManage, Ref> {
public:
    SoundManage();

    bool isSoundOn() const { return soundOn; }
    void setSoundOn(bool on);
    void setDefaultScene(SoundScene scene) { defaultScene = scene; }

    void playMusic(RES_SOUND_ID id);
    void stopMusic() { audio().stopMusic(); }

    /// A remembered looping effect starts again when the sound is switched off and on.
    void playSound(RES_SOUND_ID id, bool remember, bool loop);
    // Each of these ends all effects; they differ in what is forgotten.
    void stopSound();
    void stopSound(RES_SOUND_ID id);
    void stopAllSound();

    void setBackgroundMusicVolume(float volume) { audio().setMusicVolume(volume); }
    float getBackgroundMusicVolume() const { return audio().musicVolume(); }
    void setEffectsVolume(float volume) { audio().setEffectsVolume(volume); }
    float getEffectsVolume() const { return audio().effectsVolume(); }

    void preLoadByScene(int sceneId);
    void unLoadByScene(int sceneId);

private:
    bool soundOn;
    EffectHandle rememberedHandle = 0;
    bool rememberedLoop = false;
    RES_SOUND_ID rememberedId = SOUND_NONE;
    std::map<RES_SOUND_ID, EffectHandle> loopedEffects;
    SoundScene defaultScene = SOUND_SCENE_TITLE;
};

inline void playSound(RES_SOUND_ID id) { SoundManage::getInstance()->playSound(id, false, false); }
/// Plays until `stopSounds`.
inline void playLoopedSound(RES_SOUND_ID id) { SoundManage::getInstance()->playSound(id, true, true); }
inline void stopSounds() { SoundManage::getInstance()->stopSound(); }

} // namespace game
