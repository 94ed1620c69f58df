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
    Widget* miniGameButton = addOffer("Btn_Minigame", kMiniGameReward);
    Widget* videoButton = addOffer("Btn_Video", kCoinsForVideo);
    Widget* closeButton = popIn("Btn_Close", kCloseAppears);
    onLift(videoButton, afterTap(videoButton, [this] { onTouchVideoCallback(); }));
    // The mini-game and the closing shut each other out from their tap on: a form that closed under the mini-game
    // would be gone before it could show the win. The return from the mini-game lets the close button in again.
    onLift(miniGameButton, [closeButton, play = afterTap(miniGameButton, [this] { onTouchMinigameCallback(); })] {
        closeButton->setTouchEnabled(false);
        play();
    });
    onTap(closeButton, [miniGameButton, close = afterTap(closeButton, [this] { closeForm(nullptr); })] {
        miniGameButton->setTouchEnabled(false);
        close();
    });
    popUp();
    ZanSDK::getInstance()->hideNativeAd();
}

Widget* RewardForm::addOffer(std::string_view buttonName, int coins) const {
    Widget* button = popIn(buttonName, kOffersAppear);
    button->find<Label>("Txt_Gold")->setString(format("%d", coins));
    return button;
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
    if (result == minigames::RESULT_WON) {
        pay(kMiniGameReward, "imgs/common/ui_reward_2.png");
    } else {
        delayEnableWidget(widget("Btn_Close"), kButtonRestSeconds);
    }
    delayExecute(this, 0.1f,
                 [this] { SoundManage::getInstance()->playMusic(isGamePlaying ? MUSIC_STATION : MUSIC_TITLE); });
}

void RewardForm::pay(int coins, const char* picture) {
    changeCoins(coins);
    // The close button waits for the announcement: closing first would take it away, and the coin board's refresh
    // with it.
    delayExecute(widget("Btn_Close"), 1,
                 [this, picture] { announce(picture, [] { notifications::post(ENotify_RefreshCoin); }); });
}

} // namespace game
