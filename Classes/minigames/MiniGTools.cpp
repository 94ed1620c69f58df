/*
 * Links the mini-games to their host through one object, made on first use, whose hooks the host
 * fills in. Scenes ask it about sound and ads, and returnGameMainScene ends the visit: it stops
 * the sound, gives up the art, reports the result and pops the scene. Timers are kept under this
 * object rather than a scene, so they outlast the scene, and purgeInstance has to cancel them
 * before deleting the object.
 */
#include "Classes/minigames/MiniGTools.h"

namespace minigames {
namespace {

MiniGTools* instance = nullptr;

void releaseArt() {
    PictureCache& pictures = PictureCache::instance();
    for (const char* sheet : {kFindCatSheet, kFishingSheet, kHitMouseSheet}) pictures.removeSheet(sheet);
    for (const char* file : {kFindCatArmatureFile, kHitMouseArmatureFile}) Armature::removeFile(file);
    // Their frames would keep the fishing sheet's texture alive.
    for (const char* animation : {kBonusAnimation, kPenaltyAnimation}) pictures.removeAnimation(animation);
}

} // namespace

MiniGTools* MiniGTools::getInstance() {
    if (!instance) instance = new (std::nothrow) MiniGTools;
    return instance;
}

void MiniGTools::purgeInstance() {
    Director::instance().schedulerFor(instance).unscheduleAll();
    // The pointer is cleared too, so the next getInstance makes a new object with empty hooks.
    delete std::exchange(instance, nullptr);
}

void MiniGTools::returnGameMainScene(int result) {
    constexpr float kSecondsUntilSceneIsGone = 0.02f;
    Director& director = Director::instance();
    // A second pop would take the host's scene too.
    if (director.isChangingScene()) return;

    stopAllSound();
    releaseArt();
    // The scene's nodes still hold their textures here, so the unused ones are dropped only after
    // the pop has had time to take effect.
    director.schedulerFor(this).scheduleOnce("schedule_clear", kSecondsUntilSceneIsGone,
                                             [] { PictureCache::instance().removeUnusedTextures(); });
    // The callback is moved out before it is called, so it cannot run twice and may set a new one
    // itself.
    if (const auto callback = std::exchange(_resultCallback, nullptr)) callback(result);
    director.popScene();
}

EffectHandle MiniGTools::playEffect(EFFECT_MUSIC id, bool loop) {
    if (!tools().isSoundEnabled()) return 0;
    const EffectHandle handle = audio().playEffect(musicDatas[id].oggPath(), loop);
    logDebug("GTools::playEffect SoundId=%d  , key=%d", static_cast<int>(handle), id);
    return handle;
}

void MiniGTools::playBgMusic(EFFECT_MUSIC id, bool loop) {
    if (!tools().isSoundEnabled()) return;
    const std::string file = musicDatas[id].oggPath();
    stopBgMusic(false);
    audio().preloadMusic(file);
    audio().playMusic(file, loop);
}

void MiniGTools::stopAllSound() {
    audio().stopAllEffects();
    stopBgMusic(false);
}

void MiniGTools::preloadAllEffect() {
    for (const MusicData& sound : musicDatas) {
        sound.isMusic ? audio().preloadMusic(sound.oggPath()) : audio().preloadEffect(sound.oggPath());
    }
}

void MiniGTools::unloadAllEffect() {
    for (const MusicData& sound : musicDatas) {
        if (!sound.isMusic) audio().unloadEffect(sound.oggPath());
    }
}

void MiniGTools::showNativeAd(const Node* place) const {
    if (_showNativeAd) _showNativeAd(toWorldRect(place));
}

void MiniGTools::showPop2AndConfirm() const {
    showPop2();
    tell(_confirmPop2);
}

void MiniGTools::showPopAd(float seconds) const {
    // Without a first step, the second is not scheduled either.
    if (!_showPop1) return;
    showPop1();
    Director::instance().schedulerFor(this).scheduleOnce("SCHEDULE_CLEAR", seconds, [this] { showPop2(); });
}

Rect MiniGTools::toWorldRect(const Node* node) {
    const Rect box = node->boundingBox();
    // The bounding box is in the parent's space; a node without a parent is taken to be in world
    // space already.
    return {node->parent() ? node->parent()->convertToWorld(box.origin) : box.origin, box.size};
}

void MiniGTools::delayEnableWidget(Widget* widget) {
    widget->setTouchEnabled(false);
    widget->run(sequence(delay(0.5f), call([widget] { widget->setTouchEnabled(true); })));
}

// 125 gives "2:05". Minutes wrap at the hour, so 3600 gives "0:00".
std::string MiniGTools::intToTime(int seconds) { return format("%d:%02d", seconds / 60 % 60, seconds % 60); }

bool MiniGTools::addAnimation(const std::string& prefix, const std::string& name, int count) {
    return PictureCache::instance().addNumberedAnimation(prefix, name, count);
}

void MiniGTools::setBranchesPaused(Node* node, bool paused) {
    node->setPaused(paused);
    for (const auto& child : node->children()) {
        // Childless nodes are passed over and their own actions run on, but the node first passed
        // in is set even without children.
        if (!child->children().empty()) setBranchesPaused(child, paused);
    }
}

} // namespace minigames
