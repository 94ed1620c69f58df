// How a form offers a rewarded video, receives coins from the offer wall and starts the mini-games.
#include "Classes/ui/Form.h"

#include "Classes/Entity/Progress.h"
#include "Classes/hall/BuySuccessForm.h"
#include "Classes/minigames/MiniGTools.h"
#include "Classes/ui/AlertDialog.h"
#include "Classes/ui/MiniGameLauncher.h"

namespace game {

void Form::addVideoListener() {
    observe(ENotify_Finish_WatchVideo, [this](Ref* object) { watchVideoSuccess(object); });
}

void Form::showRewardVideo(std::string tag) {
    videoTag = std::move(tag);
    ZanSDK::getInstance()->playVideo();
}

void Form::showRewardVideoIfAny(std::string tag) {
    if (ZanSDK::getInstance()->canPlayVideo()) return showRewardVideo(std::move(tag));
    AlertDialog::createDialog(MESSAGE_NO_VIDEO, false)->show();
}

void Form::playVideo(std::string tag, Widget* widget) {
    videoWidget = widget;
    // The request is made only when the child chooses the video: an offer closed unwatched must not pay out
    // when some other video ends later.
    AlertDialog::createWatchVideoDialog([self = RefPtr<Form>(this), tag = std::move(tag)](AlertDialogButtonEnum) {
        if (!ZanSDK::getInstance()->canPlayVideo()) return AlertDialog::createDialog(MESSAGE_NO_VIDEO, false)->show();
        self->videoTag = tag;
        ZanSDK::getInstance()->playVideo();
    })->show();
    ++_iVideoPlayCount;
}

void Form::watchVideoSuccess(Ref*) {
    logDebug(" Form::watchVideoSuccess");
    // A video answers the request that started it once, however often the host reports its end.
    if (const std::string tag = std::exchange(videoTag, {}); !tag.empty()) finishVideoWatch(tag);
    refresh(nullptr);
}

void Form::addOfferWallListener() {
    observe(ENotify_OfferWall_Reward, [this](Ref* amount) { offerWallReward(amount); });
}

void Form::creditOfferWall(Node* screen, Ref* amount) {
    const auto* coins = dynamic_cast<Integer*>(amount);
    if (!coins) return;
    changeCoins(coins->value);
    delayExecute(screen, 0.5f, [screen, number = coins->value] {
        screen->addChild(BuySuccessForm::create("imgs/common/ui_reward_0.png", PictureKind::File, 1, {}, number),
                         kPopUpZ);
    });
}

void Form::playMiniGame(bool isShowAdLeaveGame, Callback onDone) {
    ZanSDK::getInstance()->hideOptAD();
    hideBanner();
    minigames::tools()._isShowAdLeaveGame = [isShowAdLeaveGame] { return isShowAdLeaveGame; };
    startMiniGame([this, onDone = std::move(onDone)](int result) {
        ZanSDK::getInstance()->hideNativeAd();
        if (result == minigames::RESULT_WON) {
            changeCoins(kMiniGameReward);
            delayExecute(this, 0.1f, [this] {
                addChild(BuySuccessForm::create("imgs/common/ui_reward_2.png", PictureKind::File, 1, {}, 0), kPopUpZ);
            });
        }
        delayExecute(this, 0.1f, onDone);
    });
    ZanSDK::getInstance()->showUmEvent("UMEVENT_MINIGAME");
}

} // namespace game
