/*
 * Builds a message box in one of two layouts, lets the player answer, and hands the answer to a
 * callback. The factories only store settings; `createUI` reads them when the form first enters,
 * so changing the panel or the message later has no effect on the screen. A press stores its
 * button in `selectedButton`, and `closeForm` then shrinks the box away, reports that value and
 * removes the form. The close button of the video panel leaves by the same motion but reports
 * nothing.
 */
#include "Classes/ui/AlertDialog.h"

namespace game {

AlertDialog* AlertDialog::createDialog(int messageId, bool confirm, Answer callback) {
    auto* dialog = make<AlertDialog>();
    dialog->setMsgID(messageId);
    dialog->setIsConfirmButton(confirm);
    dialog->setCallback(std::move(callback));
    return dialog;
}

AlertDialog* AlertDialog::createWatchVideoDialog(Answer callback) {
    AlertDialog* dialog = createDialog(MESSAGE_WATCH_VIDEO, false, std::move(callback));
    dialog->setDialogMode(VideoPanel);
    return dialog;
}

// Rating shares the video panel; `dialogType` then decides which of its two buttons is shown.
AlertDialog* AlertDialog::createRateDialog(Answer callback) {
    AlertDialog* dialog = createDialog(MESSAGE_RATE, false, std::move(callback));
    dialog->setDialogMode(VideoPanel);
    dialog->setDialogType(RateButton);
    return dialog;
}

void AlertDialog::onEnter() {
    Form::onEnter();
    // Cannot take away the box's own ad: `createUI` has already run by now, but it starts that ad
    // only 0.5 s later.
    if (ZanSDK::getInstance()->haveNativeAd()) ZanSDK::getInstance()->hideNativeAd();
}

void AlertDialog::onExit() {
    Form::onExit();
    if (nativeAdBelow) ZanSDK::getInstance()->hideNativeAd();
}

void AlertDialog::createUI() {
    rootNode = addLayout("ui/UI_MessageBox.csb");
    const bool showsMessagePanel = dialogMode == MessagePanel;
    rootNode->find(showsMessagePanel ? "Panel_Video" : "Panel_Dialog")->setVisible(false);
    Node* panel = rootNode->find(showsMessagePanel ? "Panel_Dialog" : "Panel_Video");
    panel->setVisible(true);
    const Message* message = MessageList::getInstance()->getMessageByID(msgID);
    panel->find<Text>("Label_Content")->setString(message ? message->MessageName : "");
    showsMessagePanel ? setUpMessagePanel(panel) : setUpVideoPanel(panel);

    // Must be known before the box is placed: with an ad the box sits higher and shrinks to 0.68
    // to leave room below. In a window 1000 high its centre is at 750 instead of 650.
    nativeAdBelow = showsMessagePanel && hasRoomForNativeAd();
    rootNode->find("Img_Dialog")->setPosition({winSize.width / 2, winSize.height * (nativeAdBelow ? 0.75f : 0.65f)});
    showFormAction(rootNode, "Panel_Game", "Img_Dialog", nativeAdBelow ? 0.68f : 1);
    if (nativeAdBelow) delayExecute(this, 0.5f, [] { GTools::showNativeAd(NATIVE_AD_BOTTOM, true); });
}

// Only the two questions about leaving, asked with Yes and No, make room for an ad.
bool AlertDialog::hasRoomForNativeAd() const {
    if (!isConfirmButton || (msgID != MESSAGE_LEAVE_HALL && msgID != MESSAGE_LEAVE_STATION)) return false;
    ZanSDK* sdk = ZanSDK::getInstance();
    return GTools::canShowRandomPopAd() ? sdk->hasNativeAdForPopUp() : sdk->haveNativeAd();
}

// Sets no tags, unlike the video panel: `onTouchButtonCallback` reads the answer from the tag, so
// these buttons depend on the tags in the layout.
void AlertDialog::setUpMessagePanel(Node* panel) {
    setUpButton(panel->find<Widget>("Btn_Yes"), isConfirmButton);
    setUpButton(panel->find<Widget>("Btn_No"), isConfirmButton);
    setUpButton(panel->find<Widget>("Btn_OK"), !isConfirmButton);
}

void AlertDialog::setUpVideoPanel(Node* panel) {
    const bool asksForRating = dialogType != WatchButton;
    auto* video = panel->find<Widget>("Btn_Video");
    video->setTag(AlertDialogButton_Video);
    setUpButton(video, !asksForRating);
    auto* rate = panel->find<Widget>("Btn_RATE");
    rate->setTag(AlertDialogButton_Rate);
    setUpButton(rate, asksForRating);
    panel->find("Img_Star")->setVisible(asksForRating);
    onRelease(panel->find<Widget>("Btn_Close"), [this] {
        playSound(SOUND_BUTTON_CLICK);
        // An empty callback: the box goes away without an answer.
        popOut({});
    });
}

void AlertDialog::setUpButton(Widget* button, bool visible) {
    button->setVisible(visible);
    onRelease(button, [this, button] { onTouchButtonCallback(button); });
}

void AlertDialog::onTouchButtonCallback(const Widget* sender) {
    playSound(SOUND_BUTTON_CLICK);
    // Stored before closing, because the callback reads it when the motion ends.
    selectedButton = static_cast<AlertDialogButtonEnum>(sender->tag());
    closeForm(nullptr);
}

void AlertDialog::closeForm(Ref*) {
    // Runs once at most, since `closeFormAction` ignores further calls while the box is closing.
    popOut([this] {
        if (callback) callback(selectedButton);
        if (selectedButton == AlertDialogButton_Rate) ZanSDK::getInstance()->comment();
    });
}

void AlertDialog::popOut(Callback then) {
    closeFormAction(rootNode, true, "Panel_Game", "Img_Dialog", std::move(then));
}

} // namespace game
