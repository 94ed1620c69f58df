// The mini-games' one link to their host: the hooks that it fills in, the sounds, and the way back.
#pragma once

#include "Classes/minigames/MiniGameData.h"

namespace minigames {

class MiniGTools {
public:
    using Question = std::function<bool()>;

    static MiniGTools* getInstance();
    static void purgeInstance();

    // The host sets these before it pushes the scene. An empty hook answers false or does nothing.
    Question _isSoundEnabled;
    Question _isNativeAdLoaded;
    Question _isShowAdLeaveGame;
    std::function<void(Rect world)> _showNativeAd;
    Callback _hideNativeAd;
    Callback _showLoadingNativeAd;
    Callback _showPop1;
    Callback _showPop2;
    Callback _confirmPop2;
    Callback _showNormalPopAd;
    Callback _hidePopAd;
    Callback _showBannerAd;
    Callback _hideBannerAd;
    Question _isRejectPopAndNative;
    Question _isShowRandomPopAvailable;

    /// It gets a `MiniGameResult`, once, just before the host's scene comes back.
    void SetResultCallback(const std::function<void(int)>& callback) { _resultCallback = callback; }
    void returnGameMainScene(int result);

    // Sound. Nothing starts unless the host says that sound is on.
    static EffectHandle playEffect(EFFECT_MUSIC id, bool loop = false);
    static void stopEffect(EffectHandle handle) { audio().stopEffect(handle); }
    static void playBgMusic(EFFECT_MUSIC id, bool loop);
    /// Music is streamed, so there is no data to release.
    static void stopBgMusic(bool /*release*/) { audio().stopMusic(); }
    static void stopAllSound();
    static void preloadAllEffect();
    static void unloadAllEffect();

    bool isSoundEnabled() const { return ask(_isSoundEnabled); }
    bool isNativeAdLoaded() const { return ask(_isNativeAdLoaded); }
    bool isShowAdLeaveGame() const { return ask(_isShowAdLeaveGame); }
    bool isRejectPopAndNative() const { return ask(_isRejectPopAndNative); }
    bool isShowRandomPopAvailable() const { return ask(_isShowRandomPopAvailable); }
    bool isPopAdLoaded() const { return true; }

    void showNativeAd(const Node* place) const;
    void hideNativeAd() const { tell(_hideNativeAd); }
    void showLoadingNativeAd() const { tell(_showLoadingNativeAd); }
    void showPop1() const { tell(_showPop1); }
    void showPop2() const { tell(_showPop2); }
    void showPop2AndConfirm() const;
    /// Both steps of a pop-up ad, `seconds` apart.
    void showPopAd(float seconds) const;
    void showNormalPopAd() const { tell(_showNormalPopAd); }
    void hidePopAd() const { tell(_hidePopAd); }
    void showBannerAd() const { tell(_showBannerAd); }
    void hideBannerAd() const { tell(_hideBannerAd); }

    // The host keeps the coins and pays the reward.
    int getCoin() const { return 0; }
    void setCoin(int) {}

    static Vec2 toWorldPoint(const Node* node) { return node->worldPosition(); }
    static Rect toWorldRect(const Node* node);
    /// The widget takes no touch for half a second.
    static void delayEnableWidget(Widget* widget);
    /// Minutes and seconds as "2:05".
    static std::string intToTime(int seconds);
    /// Caches the loaded frames prefix01.png, prefix02.png, ... below `count` as an animation.
    static bool addAnimation(const std::string& prefix, const std::string& name, int count);
    static void removeAnimation(const std::string& name) { PictureCache::instance().removeAnimation(name); }
    /// The node and its descendants, apart from the leaves.
    static void pauseNode(Node* node) { setBranchesPaused(node, true); }
    static void resumeNode(Node* node) { setBranchesPaused(node, false); }

private:
    static bool ask(const Question& hook) { return hook && hook(); }
    static void tell(const Callback& hook) {
        if (hook) hook();
    }
    static void setBranchesPaused(Node* node, bool paused);

    std::function<void(int)> _resultCallback;
};

inline MiniGTools& tools() { return *MiniGTools::getInstance(); }

} // namespace minigames
