/*
 * Ties a screen to the window registry, to entering and leaving, and to the back key. The
 * constructor registers the form under its id and the destructor releases it. Each entry sets up
 * the listeners again, but `buildScreen` lets `createUI` run only once.
 */
#include "Classes/ui/Form.h"

namespace game {
namespace {

constexpr WINDOW_ID kWindowsWithoutBanner[] = {
    WINDOW_ID_LOADING,     WINDOW_ID_HOME,        WINDOW_ID_ALERT_DIALOG,       WINDOW_ID_NAV_MENU,
    WINDOW_ID_UI_GUIDE,    WINDOW_ID_NIGHT,       WINDOW_ID_CELEBRATE_SUPPLY,   WINDOW_ID_CELEBRATE_SELL,
    WINDOW_ID_UNLOCK_ITEM, WINDOW_ID_BUY_SUCCESS, WINDOW_ID_GAME_SCENE_LOADING, WINDOW_ID_PHOTO,
    WINDOW_ID_FORCE_GUIDE};
constexpr WINDOW_ID kWindowsClosedByBackKey[] = {WINDOW_ID_RESERVED_27, WINDOW_ID_UNLOCK_ITEM, WINDOW_ID_BUY_SUCCESS,
                                                 WINDOW_ID_PHOTO};

bool isOneOf(WINDOW_ID id, std::span<const WINDOW_ID> ids) { return std::ranges::count(ids, id) > 0; }

// Depends on the order of the `WINDOW_ID` values: a station must lie between these two.
bool isStation(WINDOW_ID id) { return id >= WINDOW_ID_VEGATABLE_SUPPLY && id <= WINDOW_ID_BARROW; }

} // namespace

Form::Form(WINDOW_ID id) : windowID(id) {
    UIManager::getInstance()->createForm(id, this);
    hideBanner();
}

Form::~Form() { UIManager::getInstance()->releaseForm(windowID); }

void Form::onEnter() {
    Layer::onEnter();
    setListensToKeys(listenBackKey);
    if (listenRefreshTips) {
        addUnlockTipsListenter();
        // On a first entry this precedes `createUI`, unless `init` has built the screen, so an
        // override must not count on its nodes.
        refreshTips(nullptr);
    }
    if (isOneOf(windowID, kWindowsWithoutBanner)) hideBanner();
    buildScreen();
}

void Form::onExit() {
    Layer::onExit();
    if (listenRefreshTips) removeUnlockTipsListenter();
}

bool Form::buildScreen() {
    // The flag is set before `createUI` runs, so a nested call cannot build twice.
    if (!std::exchange(isBuilt, true)) createUI();
    return true;
}

Layout* Form::addLayout(const std::string& file, int z) {
    Layout* root = loadLayout(file);
    addChild(root, z);
    return root;
}

void Form::onKeyReleased(KeyEvent& event) {
    logDebug("Form::onKeyReleased   _ID=%d", windowID);
    if (event.key != Key::Back) return;
    // Set even for a window that no branch below handles.
    event.stopped = true;
    if (windowID == WINDOW_ID_HALL || windowID == WINDOW_ID_ACTOR_AVATAR || isStation(windowID)) {
        notifications::post(ENotify_Finish_GoBackMenu);
    } else if (isOneOf(windowID, kWindowsClosedByBackKey)) {
        closeForm(nullptr);
    } else if (windowID == WINDOW_ID_LOADING || windowID == WINDOW_ID_HOME) {
        ZanSDK::getInstance()->exitAD();
    }
}

void Form::addUnlockTipsListenter() {
    observe(ENotify_RefreshTips, [this](Ref* object) { refreshTips(object); });
}

} // namespace game
