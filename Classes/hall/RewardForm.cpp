#include "Classes/hall/RewardForm.h"

#include "Classes/Entity/Progress.h"
#include "Classes/ui/MiniGameLauncher.h"

namespace game {
namespace {

constexpr int kCoinsForVideo = 10;

} // namespace

RewardForm::~RewardForm() {
    removeVideoListener();
    if (callback) callback();
}

bool RewardForm::init() {
    buildScreen();
    hideBanner();
    return true;
}

void RewardForm::createUI() {
    loadDialog("ui/UI_Reward.csb");
    addOffer("Btn_Minigame", kMiniGameReward, [this] { onTouchMinigameCallback(); });
    addOffer("Btn_Video", kCoinsForVideo, [this] { onTouchVideoCallback(); });
    Widget* closeButton = popIn("Btn_Close", kCloseAppears);
    onTap(closeButton, afterTap(closeButton, [this] { closeForm(nullptr); }));
    popUp();
    ZanSDK::getInstance()->hideNativeAd();
}

void RewardForm::addOffer(std::string_view buttonName, int coins, Callback action) {
    Widget* button = popIn(buttonName, kOffersAppear);
    button->find<Label>("Txt_Gold")->setString(format("%d", coins));
    onLift(button, afterTap(button, std::move(action)));
}

void RewardForm::onTouchVideoCallback() { showRewardVideoIfAny(kRewardVideoTag); }

void RewardForm::finishVideoWatch(const std::string& tag) {
    if (tag == kRewardVideoTag) pay(kCoinsForVideo, "imgs/common/ui_reward_1.png");
}

void RewardForm::onTouchMinigameCallback() {
    startMiniGame([this](int result) { finishMiniGame(result); });
}

void RewardForm::finishMiniGame(int result) {
    ZanSDK::getInstance()->hideNativeAd();
    if (result == minigames::RESULT_WON) pay(kMiniGameReward, "imgs/common/ui_reward_2.png");
    delayEnableWidget(widget("Btn_Close"), kButtonRestSeconds);
    delayExecute(this, 0.1f,
                 [this] { SoundManage::getInstance()->playMusic(isGamePlaying ? MUSIC_STATION : MUSIC_TITLE); });
}

void RewardForm::pay(int coins, const char* picture) {
    changeCoins(coins);
    delayExecute(this, 1, [this, picture] { announce(picture, [] { notifications::post(ENotify_RefreshCoin); }); });
}

} // namespace game
