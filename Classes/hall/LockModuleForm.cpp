/*
 * Lays a lock and a veil over a department's window, and a tap on either opens the unlock dialog
 * for that window. When a notification says that something was unlocked, the form checks its own
 * department and has the scene remove it if that one is permitted by now. The menu's coin board
 * comes and goes with the form.
 */
#include "Classes/hall/LockModuleForm.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/hall/UnlockItemForm.h"
#include "Classes/ui/GameScene.h"
#include "Classes/ui/NavMenuForm.h"

namespace game {
namespace {

constexpr int kSpeechZ = 10;

} // namespace

LockModuleForm::LockModuleForm(WINDOW_ID coveredWindow) : Form(WINDOW_ID_LOCK_MODULE), windowID(coveredWindow) {
    listenBackKey = false;
    observe(ENotify_UnlockItem, std::bind_front(&LockModuleForm::unlockItem, this));
    observe(ENotify_CloseUnlockForm, std::bind_front(&LockModuleForm::closeUnlockForm, this));
}

void LockModuleForm::onEnter() {
    Form::onEnter();
    hideBanner();
    // A scene without a menu has no coin board to show, so null is expected here and in onExit.
    if (NavMenuForm* menu = NavMenuForm::current()) menu->showCoinBoard();
}

void LockModuleForm::onExit() {
    Form::onExit();
    if (NavMenuForm* menu = NavMenuForm::current()) menu->hideCoinBoard();
}

void LockModuleForm::createUI() {
    rootWidget = addLayout("ui/UI_Lock.csb");
    auto* veil = rootWidget->find<Widget>("Panel_Game");
    onRelease(veil, [this, veil] { openUnlockDialog(veil); });

    auto* backButton = rootWidget->find<Widget>("Btn_Back");
    GTools::layoutTop(backButton);
    onTap(backButton, 0.5f, [] { notifications::post(ENotify_Finish_GoBackMenu); });

    createLock();
    Node* speech = rootWidget->find("Img_Dialog");
    speech->setZOrder(kSpeechZ);
    GTools::layoutRight(speech);
    GTools::layoutRight(rootWidget->find("Img_Hero"));
}

void LockModuleForm::createLock() {
    lockImage = rootWidget->find<Widget>("Img_Lock");
    GTools::layoutCenter(lockImage);
    NodeElasticAppear(lockImage, [this] {
        PulseNode(lockImage, 1.1f, 0.9f, 1.5f, true, true);
        lockImage->setTouchEnabled(true); // The pulse has stopped the wait after an early tap.
    });
    // Touch is on while the lock is still popping in, so an early tap already opens the dialog.
    lockImage->setTouchEnabled(true);
    lockImage->setTouchListener([this](Widget* lock, TouchEvent event) {
        if (event == TouchEvent::Began) playSound(SOUND_BUTTON_CLICK);
        if (event == TouchEvent::Ended) openUnlockDialog(lock);
    });
}

void LockModuleForm::openUnlockDialog(Widget* sender) const {
    // The dialog is told the covered window, not this form's own. The tapped widget then rests for
    // a second, so that a quick second tap does not stack another dialog.
    make<UnlockItemForm>(UNLOCK_DEPARTMENT, windowID)->show();
    delayEnableWidget(sender, 1);
}

void LockModuleForm::unlockItem(Ref*) {
    const Module* department = ItemList::getInstance()->getModuleByWindowID(windowID);
    if (department && Permission::getInstance()->getModulePermission(department->ID)) {
        GameScene::running()->removeLockForm();
    }
}

} // namespace game
