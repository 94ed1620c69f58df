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
    // An offer and the closing shut each other out from their tap on: a form that closed under a video or a mini-game
    // would be gone before it could show what they paid. The return from either lets the close button in again.
    onLift(videoButton, [closeButton, watch = afterTap(videoButton, [this] { onTouchVideoCallback(); })] {
        closeButton->setTouchEnabled(false);
        watch();
    });
    onLift(miniGameButton, [closeButton, play = afterTap(miniGameButton, [this] { onTouchMinigameCallback(); })] {
        closeButton->setTouchEnabled(false);
        play();
    });
    onTap(closeButton, [=, close = afterTap(closeButton, [this] { closeForm(nullptr); })] {
        videoButton->setTouchEnabled(false);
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

void RewardForm::onTouchVideoCallback() {
    showRewardVideoIfAny(kRewardVideoTag);
    // The game stands still while the host plays the video, so the rest begins on the way back. A video that was
    // watched holds the close button longer, until its pay is shown.
    holdClose(kButtonRestSeconds);
}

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
        holdClose(kButtonRestSeconds);
    }
    delayExecute(this, 0.1f,
                 [this] { SoundManage::getInstance()->playMusic(isGamePlaying ? MUSIC_STATION : MUSIC_TITLE); });
}

void RewardForm::pay(int coins, const char* picture) {
    changeCoins(coins);
    // The close button waits for the announcement, which closing first would take away.
    holdClose(1, [this, picture] { announce(picture, {}); });
}

void RewardForm::holdClose(float seconds, Callback then) {
    Widget* closeButton = widget("Btn_Close");
    closeButton->setTouchEnabled(false);
    ++closeHolds;
    run(sequence(delay(seconds), call([this, closeButton, then = std::move(then)] {
                     if (--closeHolds == 0) closeButton->setTouchEnabled(true);
                     if (then) then();
                 })));
}

} // namespace game
