#include "Classes/hall/VideoRewardForm.h"

#include "Classes/hall/VideoGetGiftForm.h"

namespace game {

bool VideoRewardForm::init() {
    buildScreen();
    ZanSDK::getInstance()->hideOptAD();
    hideBanner();
    return true;
}

void VideoRewardForm::createUI() {
    loadDialog("ui/UI_Reward_Video.csb", 0.55f);
    hideSubWidgetByName(rootWidget, "Panel_Spine");

    Widget* videoButton = widget("Btn_Video");
    videoButton->setScale(0); // It grows with its first breath.
    ButtonBreathAction(videoButton);
    onTap(videoButton, afterTap(videoButton, [this] {
              showRewardVideoIfAny(kRewardVideoTag);
              closeForm(nullptr);
          }));

    Widget* closeButton = popIn("Btn_Close", kCloseAppears);
    onTap(closeButton, afterTap(closeButton, [this] { closeForm(nullptr); }));
    popUp();
}

void VideoRewardForm::closeForm(Ref*) {
    // Both buttons may have been tapped within their wait, and the owner hears of one closing only.
    if (popOut() && subWindowCallback) subWindowCallback(isVideoWatched);
}

void VideoRewardForm::finishVideoWatch(const std::string& tag) {
    if (tag != kRewardVideoTag) return;
    isVideoWatched = true;
    showSubWidgetByName(rootWidget, "Panel_Spine");
    delayExecute(this, 0.1f, [this] {
        auto* gifts = make<VideoGetGiftForm>();
        gifts->setOwnerForm(getOwnerForm());
        gifts->show();
    });
}

} // namespace game
