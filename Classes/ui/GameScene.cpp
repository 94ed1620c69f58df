/*
 * Runs the game's windows through a single slot. showWinForm empties the slot and notes the wanted
 * id in currentForm; then either finishLoading runs at once, or a loading screen takes the slot
 * and calls finishLoading when its bar is full. finishLoading looks up the id's row in the window
 * table and sets up the form, menu, music, ads and lock from it. Because these steps read
 * currentForm, it has to be set before they run.
 */
#include "Classes/ui/GameScene.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/WindowTable.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/LockModuleForm.h"
#include "Classes/ui/ForceGuideForm.h"
#include "Classes/ui/LoadingForm.h"
#include "Classes/ui/NavMenuForm.h"
#include "Classes/ui/UIGuideForm.h"

namespace game {
namespace {

enum ZOrder { kFormZ = 1, kHintsZ = 2, kMenuZ = 3, kLockZ = 4, kForcedGuideZ = 100, kSpareForcedGuideZ = 128 };

bool opensAtOnce(WINDOW_ID id) {
    return id == WINDOW_ID_HALL || id == WINDOW_ID_CELEBRATE_SUPPLY || id == WINDOW_ID_CELEBRATE_SELL;
}

bool isLocked(WINDOW_ID id) {
    const Module* department = ItemList::getInstance()->getModuleByWindowID(id);
    return department && Permission::getInstance()->isModuleLocked(department->ID);
}

} // namespace

GameScene::GameScene() {
    observe(ENotify_OfferWall_Reward, [this](Ref* amount) { Form::creditOfferWall(this, amount); });
}

bool GameScene::init() {
    addChild(guideForm = make<UIGuideForm>(), kHintsZ);
    hallForm = make<HallForm>();
    addChild(navForm = make<NavMenuForm>(), kMenuZ);
    addChild(forceGuideForm = make<ForceGuideForm>(), kSpareForcedGuideZ);
    // Opening the hall runs finishLoading before this call returns, so the guide, the hall form
    // and the menu must exist by now.
    showWinForm(WINDOW_ID_HALL);
    // Being built last, this is the one that the registry hands out.
    addChild(make<ForceGuideForm>(), kForcedGuideZ);
    return true;
}

void GameScene::showWinForm(WINDOW_ID id) {
    if (id == WINDOW_ID_NONE || id > WINDOW_ID_COUNT) return;
    stopSounds();
    putInSlot(nullptr);
    removeLockForm();
    currentForm = id;
    if (opensAtOnce(id)) return finishLoading();
    putInSlot(make<GameSceneLoadingForm>());
    setMenusVisible(false);
}

void GameScene::finishLoading() {
    setMenusVisible(true);
    putInSlot(nullptr);
    const WindowRow* window = findWindow(currentForm);
    if (!window) return;

    // A row without a create function stands for the hall, which was built once in init and is
    // reused.
    Form* form = window->create ? window->create() : hallForm.get();
    if (form) form->mode = window->mode;
    placeAdPanel(*window);
    putInSlot(form);
    // Must follow placeAdPanel: for a window without a menu, showNoneMenu hides the panel that may
    // just have been placed.
    chooseMenuAndMusic(*window);
    guideForm->autoHideGuide();
    if (window->showsPopAd) Form::showPopAD();
    window->banner == Banner::Shown ? Form::showBanner() : Form::hideBanner();
    if (isLocked(currentForm)) addLockForm();
}

void GameScene::putInSlot(Form* form) {
    if (formNode) formNode->removeFromParent();
    formNode = form;
    addChild(form, kFormZ);
}

void GameScene::setMenusVisible(bool visible) {
    guideForm->setVisible(visible);
    navForm->setVisible(visible);
}

void GameScene::chooseMenuAndMusic(const WindowRow& window) {
    switch (window.menu) {
    case MenuKind::Hall: navForm->showHallMenu(); return SoundManage::getInstance()->playMusic(MUSIC_HALL);
    case MenuKind::Station: navForm->showGameMenu(); return SoundManage::getInstance()->playMusic(MUSIC_STATION);
    case MenuKind::None: return navForm->showNoneMenu();
    case MenuKind::CoinsOnly: navForm->showNoneMenu(); return navForm->showCoinBoard();
    }
}

void GameScene::placeAdPanel(const WindowRow& window) {
    if (window.adPlace == AdPlace::Hidden) return navForm->hideAdPanel();
    navForm->showAdPanelWith(window.adPlace == AdPlace::Home ? 0 : 1);
}

void GameScene::addLockForm() {
    // Calling this twice must not stack two covers, since lockForm can remember only one.
    removeLockForm();
    addChild(lockForm = make<LockModuleForm>(currentForm), kLockZ);
}

void GameScene::removeLockForm() {
    if (lockForm) std::exchange(lockForm, nullptr)->removeFromParent();
}

void GameScene::dropPopLayers() {
    // Runs over a copy, because removeFromParent changes the list of children.
    for (const RefPtr<Node>& layer : std::vector(children())) {
        if (layer->zOrder() == kPopUpZ) layer->removeFromParent();
    }
}

void GameScene::delaySendNotification(std::string name) {
    notificationName = std::move(name);
    // Posts a copy of the name: a listener may call delaySendNotification again and overwrite the
    // field while the post is under way.
    Form::delayExecute(this, 0.1f, [this] { notifications::post(std::string(notificationName)); });
}

} // namespace game
