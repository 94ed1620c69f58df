// How a form offers a rewarded video and receives coins from the offer wall.
#include "Classes/ui/Form.h"

#include "Classes/Entity/Progress.h"
#include "Classes/hall/BuySuccessForm.h"
#include "Classes/ui/AlertDialog.h"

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
    videoTag = std::move(tag);
    videoWidget = widget;
    AlertDialog::createWatchVideoDialog([](AlertDialogButtonEnum) {
        if (ZanSDK::getInstance()->canPlayVideo()) return ZanSDK::getInstance()->playVideo();
        AlertDialog::createDialog(MESSAGE_NO_VIDEO, false)->show();
    })->show();
    ++_iVideoPlayCount;
}

void Form::watchVideoSuccess(Ref*) {
    logDebug(" Form::watchVideoSuccess");
    if (!videoTag.empty()) finishVideoWatch(std::string(videoTag));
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

} // namespace game
