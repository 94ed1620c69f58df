// The cards that pop up over the hall: the time clock and the door sign.
#include "Classes/hall/HallForm.h"

#include "Classes/Entity/Progress.h"
#include "Classes/hall/SplitBoard.h"
#include "Classes/ui/UIGuideForm.h"

namespace game {
namespace {

// Shows one card at a time in popPanel and runs the next step of the day when it closes.
// showCard() puts the layout up and returns its dialog, and closeCard() removes it before it calls
// the continuation, so that this may show a card of its own. The time card waits for a downward
// drag, stamps the time and closes itself, while the door sign waits for its close button.
// Clock-in leads to the cleaning, clock-out to the closing sign and from there to the end of the
// day.
constexpr float kDragToStamp = 100;
constexpr float kSlotDepth = 200;
constexpr auto kClockIdle = "daiji";
constexpr int kClockTag = 1000;
constexpr int kSignStarsZ = 20;

const char* timeLabelFor(SAVE_ID slot) {
    return slot == SAVE_ID_STRING_CHECKIN_TIME ? "Label_CheckIn_Time" : "Label_CheckOut_Time";
}

} // namespace

/// Returns the card's dialog.
Node* HallForm::showCard(const std::string& layout) {
    // A card that is still up is removed first, so popCard is the only one. The panel has to be
    // shown after this call, because dropCard() hides it.
    dropCard();
    popPanel->setVisible(true);
    popPanel->addChild(popCard = loadLayout(layout));
    hideBanner();
    return popCard->find("Img_Center");
}

void HallForm::closeCard(Callback then) {
    closeFormAction(popCard, false, "Panel_Bg", "Img_Center", [this, then = std::move(then)] {
        dropCard();
        then();
    });
}

void HallForm::dropCard() {
    // Clearing popCard along with the removal makes a second call harmless, as when
    // releaseCustomer() runs after closeCard() has already dropped the card.
    if (popCard) std::exchange(popCard, nullptr)->removeFromParent();
    popPanel->setVisible(false);
}

// The time clock

void HallForm::showCheckInLayer() {
    showTimeCard(SAVE_ID_STRING_CHECKIN_TIME, [this] { showShopCleaningMode(); });
}

void HallForm::showCheckOutLayer() {
    showTimeCard(SAVE_ID_STRING_CHECKOUT_TIME, [this] { showShopCloseAnimation(); });
    // This has to follow showTimeCard(), which hides both time labels. The evening card thus shows
    // the morning's time from the start, and the stamp adds the second one.
    auto* morning = popCard->find<Label>(timeLabelFor(SAVE_ID_STRING_CHECKIN_TIME));
    morning->setString(savedText(SAVE_ID_STRING_CHECKIN_TIME));
    morning->setVisible(true);
}

void HallForm::showTimeCard(SAVE_ID slot, const Callback& then) {
    Node* dialog = showCard("ui/UI_CheckIn.csb");
    dialog->setPosition(winSize.center());
    dialog->setScale(0);
    dialog->run(sequence(scaleTo(0.1f, 1.05f), scaleTo(0.1f, 1)));

    auto* page = dialog->find<Widget>("Img_CheckIn_Page");
    hideSubWidgetByName(page, timeLabelFor(SAVE_ID_STRING_CHECKIN_TIME));
    hideSubWidgetByName(page, timeLabelFor(SAVE_ID_STRING_CHECKOUT_TIME));

    auto* clock = make<Skeleton>("skeleton/checkin/dakaji.json");
    clock->setAnimation(kClockIdle, true);
    clock->setTag(kClockTag);
    Node* clockPlace = dialog->find("Img_CheckIn");
    clockPlace->setCascadeOpacity(false);
    clockPlace->addChild(clock, 1);

    page->setTouchEnabled(true);
    page->setTouchListener([=, this](Widget*, TouchEvent event) {
        // Positive when the finger has moved down. A touch that starts at y 500 stamps once it
        // reaches y 400, since 500 - 400 meets kDragToStamp. Until then the page stays where it
        // is.
        const float draggedDown = page->touch().start.y - page->touch().location.y;
        if (event == TouchEvent::Moved && draggedDown >= kDragToStamp) stampTimeCard(page, clock, slot, then);
    });
    UIGuideForm::whenIdle(popCard, 1, [dialog, page] {
        // A page that is switched off has been stamped already and needs no hint.
        if (!page->isTouchEnabled()) return;
        hints().showSlideGuide(dialog->find("Img_Dot1")->worldPosition(), dialog->find("Img_Dot2")->worldPosition());
    });
    playSound(VOICE_CLOCK_IN);
}

void HallForm::stampTimeCard(Widget* page, Skeleton* clock, SAVE_ID slot, Callback then) {
    hints().hideTrack();
    playSound(SOUND_CLOCK_STAMPS);
    // A drag goes on reporting moves beyond the threshold, so the page is switched off before the
    // sequence starts. The slide hint also reads this state.
    page->setTouchEnabled(false);
    const auto stamp = [page, slot] {
        auto* label = page->find<Label>(timeLabelFor(slot));
        label->setString(GTools::currentTime());
        label->setVisible(true);
        // The label's own text is saved, so the evening card repeats exactly what was stamped in
        // the morning.
        setSavedText(slot, label->string());
    };
    // The page goes down by kSlotDepth and comes back up by the same amount. With the waits this
    // takes 1 + 1.5 + 1 + 2 = 5.5 seconds until the card begins to close.
    page->run(sequence(moveBy(1, {0, -kSlotDepth}), call([clock] { clock->playThenLoop("animation", kClockIdle); }),
                       delay(1.5f), call(stamp), moveBy(1, {0, kSlotDepth}),
                       call([this, page] { celebrateAt(page->worldPosition()); }), delay(2),
                       call([this, then = std::move(then)] { closeCard(then); })));
}

// The door sign

void HallForm::showShopOpenAnimation() {
    showDoorSign(VOICE_SHOP_OPENS, SOUND_NONE, [this] { openShop(); })->setAnimation("animation_open", false);
}

void HallForm::showShopCloseAnimation() {
    // No more customers may be sent in behind the closing sign. The day is advanced here, before
    // the player has closed the sign.
    scheduler().unschedule(kCustomerTimer);
    advanceDay();
    showDoorSign(VOICE_SHOP_CLOSES, SOUND_BUTTON_CLICK, [this] {
        finishOneDay(nullptr);
    })->playThenLoop("animation_close", "animation_close2");
}

// Returns the sign without an animation set, so each caller must start its own. The callback runs
// once the close button has taken the card away.
Skeleton* HallForm::showDoorSign(RES_SOUND_ID voice, RES_SOUND_ID releaseSound, Callback then) {
    celebrateAt(winSize.center(), kSignStarsZ);
    delayExecute(this, 1, [voice] { playSound(voice); });

    Node* dialog = showCard("ui/UI_Hall_NewDay.csb");
    dialog->setPosition(winSize.center());
    hideOwnPicture(dialog);
    const SplitBoard board(dialog);
    if (ZanSDK::getInstance()->hasNativeAdForPopUp()) {
        // The dialog moves up and the board opens only when there is an ad to show. Without one
        // the card stays closed and centered.
        dialog->setPositionY(dialog->position().y + 40);
        board.open();
        board.showNativeAd();
    }

    auto* sign = make<Skeleton>("skeleton/menpai/menpai.json");
    sign->setPosition(board.titleCenter());
    sign->setScale(0.5f);
    board.title->addChild(sign);

    // The button appears a second late, so the sign cannot be dismissed at once.
    delayShowNode(board.closeButton, 1, FORM_SHOW_SPEED_NORMAL, false);
    onTap(board.closeButton, [this, releaseSound, then = std::move(then)] {
        playSound(releaseSound);
        ZanSDK::getInstance()->hideNativeAd();
        closeCard(then);
    });
    return sign;
}

} // namespace game
