/*
 * Gives the pop-ups a common way in and out, from joining the running scene to closing. For
 * dialogs that sell, it also shuts out further touches after an answer, leads on to the coin shop,
 * and lays the picture of what was received on top.
 */
#include "Classes/hall/PopUpForm.h"

#include "Classes/hall/BuySuccessForm.h"
#include "Classes/ui/AlertDialog.h"
#include "Classes/ui/GameScene.h"

namespace game {

void PopUpForm::show() { GameScene::running()->addPopLayer(this, kPopUpZ); }

Node* PopUpForm::loadDialog(const std::string& layout, float heightShare) {
    rootWidget = addLayout(layout);
    Node* dialog = rootWidget->find(dialogName);
    dialog->setPosition({winSize.width / 2, winSize.height * heightShare});
    return dialog;
}

Widget* PopUpForm::popIn(std::string_view name, float wait) const {
    Widget* appearing = widget(name);
    delayShowNode(appearing, wait, FORM_SHOW_SPEED_NORMAL, false);
    return appearing;
}

void PopUpForm::closeSoon() {
    // Blocked at once, because the dialog stays up for another kTapSeconds and could take a second
    // answer.
    blockTouches();
    delayExecute(this, kTapSeconds, [this] { closeForm(nullptr); });
}

void PopUpForm::leaveForCoinShop() {
    closeForm(nullptr);
    notifications::post(ENotify_ShowShop);
}

void PopUpForm::askForMoreCoins() {
    // The message is not this form's child, so it could outlive it.
    AlertDialog::createDialog(MESSAGE_NOT_ENOUGH_COINS, false, [self = RefPtr(this)](AlertDialogButtonEnum answer) {
        if (answer == AlertDialogButton_OK) self->leaveForCoinShop();
    })->show();
    blockTouches();
}

void PopUpForm::announce(const std::string& picture, Callback then) {
    const auto onTapped = [then = std::move(then)](Ref*) {
        // The callback may be empty, as it is when RewardForm announces its coins.
        if (then) then();
    };
    addChild(BuySuccessForm::create(picture, PictureKind::File, 1, onTapped, 0), kPopUpZ);
}

} // namespace game
