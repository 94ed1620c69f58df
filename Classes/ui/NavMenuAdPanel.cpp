// The menu's offers: a button that takes turns as a gift and a mini-game, a mini-game button, and the videos.
#include "Classes/ui/NavMenuForm.h"

#include "Classes/hall/VideoRewardForm.h"
#include "Classes/ui/ForceGuideForm.h"
#include "Classes/ui/GameScene.h"

namespace game {
namespace {

constexpr float kSecondsBetweenChecks = 2;
constexpr long kSecondsPerTurn = 40;
constexpr int kAnimationTag = 100;

/// By `AdKind`.
constexpr struct {
    const char* appear;
    const char* stand;
} kAdClips[] = {{"liwuhe_chuxian", "liwuhe_stand"}, {"xiaoyouxi_chuxian", "xiaoyouxi_stand"}};

// The delay comes first, so the first check runs 2 seconds after the start and not at once.
ActionPtr checkRegularly(Callback check) {
    return repeatForever(sequence(delay(kSecondsBetweenChecks), call(std::move(check))));
}

// Undoes the silence that startMiniGame brought, then tells the listeners that the child is back.
void afterMiniGame() {
    SoundManage::getInstance()->playMusic(MUSIC_STATION);
    notifications::post(Enum_Restore_AfterMiniGame);
}

} // namespace

void NavMenuForm::createAdPanel() {
    adLayout = rootNode->find("Panel_AdLayout");
    rememberHome(adLayout);
    secondAdPlace = rootNode->find("Img_AdPos2");
    GTools::layoutRight(secondAdPlace);

    adBlock = adLayout->find<Widget>("Panel_AdBlock");
    // The tag names the offer on show; onAdBlockTapped reads it to choose between gift and
    // mini-game.
    adBlock->setTag(AdGift);
    onRelease(adBlock, afterTapInThisWindow(adBlock, [this] { onAdBlockTapped(); }));
    auto* miniGameButton = adLayout->find<Widget>("Img_MiniGame");
    onTap(miniGameButton, afterTapInThisWindow(miniGameButton, [this] { startMiniGameFromAd(); }));

    videoAdButton = rootNode->find<Widget>("Img_VideoAd");
    GTools::layoutRight(videoAdButton);
    rememberHome(videoAdButton);
    onTap(videoAdButton, afterTap(videoAdButton, [this] {
              ZanSDK::getInstance()->playVideo();
              playVideoAvailableCheck();
              ZanSDK::getInstance()->showUmEvent("UMEVENT_GIFT");
          }));

    videoRewardButton = rootNode->find<Widget>("Img_VideoReward");
    videoRewardButton->setVisible(false);
    ButtonBreathAction(videoRewardButton);
    // Only a watched video makes the button wait for the next one; an offer closed early leaves it
    // in place.
    const auto onOfferClosed = [this](bool watched) {
        if (watched) playVideoAvailableCheck();
    };
    onTap(videoRewardButton, afterTap(videoRewardButton, [=, this] { offerVideoGift(onOfferClosed); }));
}

// Wraps an action so that it runs only if the window at the end of the tap's wait is the one that
// was tapped in. A tap in a station whose wait ends in the hall, for example, is dropped. The
// window is therefore read twice: at the tap, for tappedIn, and again when the wait is over.
Callback NavMenuForm::afterTapInThisWindow(Widget* button, Callback action) {
    return [this, button, action = std::move(action)] {
        const auto window = [] {
            return GameScene::running() ? GameScene::running()->getCurrentForm() : WINDOW_ID_NONE;
        };
        afterTap(button, [action, window, tappedIn = window()] {
            if (window() == tappedIn) action();
        })();
    };
}

void NavMenuForm::showAdPanelWith(int place) {
    adLayout->setVisible(true);
    if (place == 0) restoreWidgetPosition(adLayout, 0);
    if (place == 1) adLayout->setPosition(secondAdPlace->position());
    videoRewardButton->setVisible(false);
    playAdRewardCheck();
}

// The button that takes turns

void NavMenuForm::playAdRewardCheck() {
    // Hides the button until its next turn, and stops the old check so that two do not run side by
    // side.
    adBlock->setVisible(false);
    adBlock->removeAllChildren();
    adBlock->stopAllActions();
    adBlock->setTouchEnabled(false);
    adBlock->run(checkRegularly([this] {
        // Time counts from the last switch, not from the start of the check. If the switch was at
        // 1000 and the panel is shown again at 1015, the checks fall at 1017, 1019 and so on; the
        // one at 1041 is the first to find 40 seconds gone.
        if (GTools::currentMachineTime() - lastAdSwitchTime >= kSecondsPerTurn) showNextAd();
    }));
}

void NavMenuForm::showNextAd() {
    lastAdSwitchTime = GTools::currentMachineTime();
    // Hands out the kind that is due and stores the other: with AdGift due, the gift is shown now
    // and AdMiniGame next time.
    const AdKind kind = std::exchange(nextAdKind, nextAdKind == AdGift ? AdMiniGame : AdGift);
    adBlock->removeAllChildren();
    adBlock->setVisible(true);
    adBlock->setTag(kind);

    auto* animation = make<Skeleton>("skeleton/ui/ui.json");
    animation->playThenLoop(kAdClips[kind].appear, kAdClips[kind].stand);
    animation->setEventListener([this](const std::string& event) {
        if (event == "event") adBlock->setTouchEnabled(true);
    });
    animation->setPosition(adBlock->contentSize().center());
    animation->setTag(kAnimationTag);
    adBlock->addChild(animation, 1);
}

void NavMenuForm::onAdBlockTapped() {
    // Ends the check, so the offer cannot change its kind while the child answers it.
    // playAdRewardCheck starts it again, for a gift once the offer has closed, watched or not.
    adBlock->stopAllActions();
    if (adBlock->tag() == AdGift) return offerVideoGift([this](bool) { playAdRewardCheck(); });
    startMiniGameFromAd();
    playAdRewardCheck();
}

void NavMenuForm::startMiniGameFromAd() { playMiniGame(false, afterMiniGame); }

// Videos

void NavMenuForm::offerVideoGift(std::function<void(bool watched)> onClosed) {
    // The tutorial may have begun since the tap, and nobody could close the offer under its veil.
    if (ForceGuideForm::isBlocking()) return onClosed(false);
    auto* offer = make<VideoRewardForm>();
    offer->setOwnerForm(getOwnerForm());
    offer->setSubWindowCallback(std::move(onClosed));
    offer->show();
}

void NavMenuForm::playVideoAvailableCheck() {
    videoAdButton->setTouchEnabled(false);
    videoAdButton->setBright(false);
    videoAdButton->stopAllActions();
    videoAdButton->setScale(1); // It may have been stopped in its squash.
    restoreWidgetPosition(videoAdButton, 0);
    videoRewardButton->setVisible(false);
    videoAdButton->run(checkRegularly([this] {
        if (ZanSDK::getInstance()->canPlayVideo()) playVideoRewardAnimation();
    }));
}

void NavMenuForm::playVideoRewardAnimation() {
    // The wait is over, so its check stops. The reward button carries the offer from here, until a
    // watched video calls playVideoAvailableCheck again.
    videoAdButton->stopAllActions();
    videoRewardButton->setVisible(true);
}

} // namespace game
