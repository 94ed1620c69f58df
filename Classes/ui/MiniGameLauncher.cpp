/*
 * Starts the mini-games on top of the running scene. startMiniGame gives them hooks to the game's
 * sound and ads, silences the game, pushes their scene and leaves the callback for the result. A
 * counter of these visits lets code that waits notice that the mini-games came in between.
 */
#include "Classes/ui/MiniGameLauncher.h"

#include "Classes/minigames/MiniGame.h"
#include "Classes/services/GTools.h"
#include "Classes/services/SoundManage.h"
#include "Classes/services/ZanSDK.h"

namespace game {
namespace {

int visitCount = 0;

void handOverHooks(minigames::MiniGTools& tools) {
    tools._isSoundEnabled = [] { return SoundManage::getInstance()->isSoundOn(); };
    tools._showNativeAd = [](Rect place) { GTools::showNativeWithRect(place, true); };
    tools._showLoadingNativeAd = [] { ZanSDK::getInstance()->showNativeAdForLoading(); };
    tools._hideNativeAd = [] { ZanSDK::getInstance()->hideNativeAd(); };
    tools._isNativeAdLoaded = [] { return ZanSDK::getInstance()->haveNativeAd(); };
    tools._isRejectPopAndNative = [] { return false; };
    // These three do nothing, so calling them opens no pop-up ad.
    tools._showPop1 = tools._showPop2 = tools._showNormalPopAd = [] {};
    tools._isShowRandomPopAvailable = GTools::canShowRandomPopAd;
    tools._confirmPop2 = [] { GTools::getInstance()->endRandomPopAd(); };
    tools._hidePopAd = [] { ZanSDK::getInstance()->exitAD(); };
}

} // namespace

// While the scene is changing nothing starts: onResult is never called and the visit count stays
// as it was.
void startMiniGame(const std::function<void(int)>& onResult) {
    // The scene that asks is on its way out, at nightfall for one, and would not be there for the result.
    if (Director::instance().isChangingScene()) return;
    handOverHooks(minigames::tools());
    SoundManage::getInstance()->stopMusic();
    SoundManage::getInstance()->stopSound();
    Director::instance().pushScene(minigames::MiniGame::loadMiniGame(true));
    minigames::tools().SetResultCallback(onResult);
    ++visitCount;
}

int miniGameVisits() { return visitCount; }

} // namespace game
