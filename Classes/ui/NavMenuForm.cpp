/*
 * Runs the menu that lies over the windows of the game scene: buttons that fold out in the hall, a
 * back button in the stations, and the boards for coins and day. GameScene picks a variant for the
 * window, and notifications ask for the shop, a photo, a refresh or the way back. menuStatus tells
 * whether the hall buttons are folded; menuAnimating holds back the open and close buttons while
 * the others move. Things may change during a wait or under a question, so several handlers look
 * at the window or the status again before acting.
 */
#include "Classes/ui/NavMenuForm.h"

#include "Classes/Entity/Player.h"
#include "Classes/Entity/Progress.h"
#include "Classes/hall/PhotoForm.h"
#include "Classes/hall/RewardForm.h"
#include "Classes/hall/SkinForm.h"
#include "Classes/services/Random.h"
#include "Classes/ui/ForceGuideForm.h"
#include "Classes/ui/GameScene.h"
#include "Classes/ui/HomeForm.h"

namespace game {
namespace {

constexpr float kButtonSpacing = 110;
constexpr float kButtonWait = 0.5f;
constexpr int kLargestDayShown = 99;
/// Five digits fill the coin board's pill beside its coin. A larger balance is kept, and shown as the most that fits.
constexpr int kLargestBalanceShown = 99999;

WINDOW_ID currentWindow() {
    const GameScene* scene = GameScene::running();
    return scene ? scene->getCurrentForm() : WINDOW_ID_NONE;
}

// A GameScene must be running. The hall opens without a loading screen, so it is in place when
// this returns.
void returnToHall() {
    Player::getInstance()->reset();
    GameScene::running()->showWinForm(WINDOW_ID_HALL);
}

} // namespace

NavMenuForm::NavMenuForm() : Form(WINDOW_ID_NAV_MENU) {
    listenBackKey = false;
    observe(ENotify_Finish_GoBackMenu, [this](Ref* sender) { goBackFrom(sender); });
    observe(ENotify_RefreshCoin, [this](Ref* sender) { refresh(sender); });
    observe(ENotify_ShowShop, [this](Ref* sender) { showShopForm(sender); });
    observe(ENotify_CapturePhoto, showCaptureForm);
}

void NavMenuForm::onEnter() {
    Form::onEnter();
    refresh(nullptr);
}

void NavMenuForm::createUI() {
    rootNode = addLayout("ui/UI_NavMenu.csb");
    gameMenu = rootNode->find("Panel_GameMenu");
    gameMenu->setVisible(false);
    backButton = gameMenu->find<Widget>("Btn_Back");
    // Anchored before its home is kept, as the hall's buttons are, so that its way home ends at the top.
    GTools::layoutTop(backButton);
    rememberHome(backButton);
    onTap(backButton, kButtonWait, [this] { goBackFrom(nullptr); });

    createHallMenu();
    createBoards();
    createAdPanel();
}

void NavMenuForm::createHallMenu() {
    hallMenu = rootNode->find("Panel_HallMenu");
    // Folded, the menu shows just the open and skin buttons; the rest wait unseen until showMenu.
    openButton = hallButton("Btn_Open", true);
    closeButton = hallButton("Btn_Close", false);
    skinButton = hallButton("Btn_Skin", true);
    homeButton = hallButton("Btn_Home", false);
    captureButton = hallButton("Btn_Capture", false);
    shopButton = hallButton("Btn_Shop", false);
    soundOnButton = hallButton("Btn_SoundOn", false);
    soundOffButton = hallButton("Btn_SoundOff", false);

    onTap(openButton, [this] {
        // The tap is ignored while the buttons still move, or a second move would run on top of
        // the first.
        if (!menuAnimating) showMenu();
    });
    onTap(closeButton, [this] {
        if (!menuAnimating) hideMenu();
        delayEnableWidget(closeButton, kButtonWait);
    });
    onTap(homeButton, kButtonWait, [this] { goBackFrom(nullptr); });
    onTap(skinButton, [this] {
        // The guide goes at the tap itself; the skin window opens only after the wait.
        ForceGuideForm::current()->hideGuide();
        actAfterTap(skinButton, kButtonWait, [] { SkinForm::create(SKIN_PAGE_WALLPAGE)->show(); });
    });
    onTap(captureButton, kButtonWait, [] { showCaptureForm(nullptr); });
    onTap(shopButton, [this] { showShopForm(nullptr); });
    onTap(soundOnButton, kButtonWait, [this] { switchSound(false); });
    onTap(soundOffButton, kButtonWait, [this] { switchSound(true); });
}

Widget* NavMenuForm::hallButton(std::string_view name, bool visible) {
    auto* button = hallMenu->find<Widget>(name);
    // Anchored before its home is kept: a folded button goes home, and on a window taller than the layout a home
    // kept from the layout would leave it below the open button that it folds into.
    GTools::layoutTop(button);
    rememberHome(button);
    button->setVisible(visible);
    return button;
}

void NavMenuForm::createBoards() {
    coinBoard = rootNode->find<Widget>("Img_Coin_Bg");
    GTools::autoLayoutNode(coinBoard, LAYOUT_RIGHT, LAYOUT_TOP);
    coinLabel = coinBoard->find<Label>("Label_Coin");
    onTap(coinBoard, [this] {
        // Resting the board keeps a double tap from opening two shops.
        delayEnableWidget(coinBoard, kButtonRestSeconds);
        showShopForm(nullptr);
    });

    Node* calendar = rootNode->find("Img_Calendar");
    GTools::autoLayoutNode(calendar, LAYOUT_RIGHT, LAYOUT_TOP);
    dayLabel = calendar->find<Label>("Label_Day");
}

void NavMenuForm::refresh(Ref*) {
    coinLabel->setString(format("%d", std::min(coinBalance(), kLargestBalanceShown)));
    dayLabel->setString(format("%d", std::min(currentDay(), kLargestDayShown)));
}

void NavMenuForm::switchSound(bool on) {
    SoundManage::getInstance()->setDefaultScene(SOUND_SCENE_GAME);
    SoundManage::getInstance()->setSoundOn(on);
    // The menu may have been folded since the tap.
    soundOnButton->setTouchEnabled(on);
    soundOffButton->setTouchEnabled(!on);
    soundOnButton->setVisible(on && menuStatus == Unfolded);
    // showMenu faded the other sound button out, so its opacity has to be set back, or it would
    // count as visible and still not be seen.
    soundOnButton->setOpacity(on ? kOpaque : 0);
    soundOffButton->setVisible(!on && menuStatus == Unfolded);
    soundOffButton->setOpacity(on ? 0 : kOpaque);
}

void NavMenuForm::showShopForm(Ref*) {
    auto* shop = make<RewardForm>();
    shop->setOwnerForm(getOwnerForm());
    shop->show();
    ZanSDK::getInstance()->hideOptAD();
}

void NavMenuForm::showCaptureForm(Ref*) {
    auto* photo = make<PhotoForm>();
    photo->capturedWindowID = currentWindow();
    photo->show();
}

// The three variants

void NavMenuForm::showHallMenu() {
    hallMenu->setVisible(true);
    gameMenu->setVisible(false);
    restoreDefualtStatus();
    showCoinBoard();
    letCoinBoardOpenShop(true);
}

void NavMenuForm::showGameMenu() {
    hallMenu->setVisible(false);
    gameMenu->setVisible(true);
    // The checkout has no back button. Among the windows with this menu, only the dress-up window
    // lets the coin board open the shop.
    backButton->setVisible(currentWindow() != WINDOW_ID_CHECKOUT);
    letCoinBoardOpenShop(currentWindow() == WINDOW_ID_ACTOR_AVATAR);
}

void NavMenuForm::showNoneMenu() {
    // Begins as the station variant and then takes parts of it away. The hiding must come second,
    // since showGameMenu may show the back button.
    showGameMenu();
    backButton->setVisible(false);
    hideAdPanel();
    hideCoinBoard();
}

void NavMenuForm::letCoinBoardOpenShop(bool opens) {
    coinBoard->stopAllActions(); // One may be about to switch its touch on again.
    coinBoard->setScale(1);
    coinBoard->setTouchEnabled(opens);
}

// Folding and unfolding

bool NavMenuForm::onTouchBegan(const Touch&) {
    // A touch folds the open menu and is then left unclaimed by returning false, so what lies
    // beneath can still get it.
    if (hallMenu->isVisible() && menuStatus == Unfolded) hideMenu();
    return false;
}

void NavMenuForm::setMenuStatus(MenuStatus status) {
    menuStatus = status;
    openButton->setVisible(status == Folded);
    closeButton->setVisible(status == Unfolded);
}

void NavMenuForm::blockMenuWhileAnimating() {
    menuAnimating = true;
    // The buttons travel for half a second, so one second covers the whole movement.
    delayExecute(this, 1, [this] { menuAnimating = false; });
}

void NavMenuForm::showMenu() {
    setMenuStatus(Unfolded);
    blockMenuWhileAnimating();
    const bool soundOn = SoundManage::getInstance()->isSoundOn();
    // Counts in steps of 110 from the open button, to the right and down. With that button at (60,
    // 600), place(2, 0) is (280, 600) and place(0, 3) is (60, 270).
    const auto place = [this](float right, float down) {
        return openButton->position() + Vec2{right, -down} * kButtonSpacing;
    };
    menuItemMoveTo(homeButton, place(1, 0), false, true, true);
    menuItemMoveTo(shopButton, place(2, 0), false, true, true);
    // Both sound buttons go to the same spot; just the one that matches the sound setting fades
    // in.
    menuItemMoveTo(soundOnButton, place(0, 1), false, soundOn, true);
    menuItemMoveTo(soundOffButton, place(0, 1), false, !soundOn, true);
    menuItemMoveTo(captureButton, place(0, 2), true, true, true);
    menuItemMoveTo(skinButton, place(0, 3), true, true, true);
}

void NavMenuForm::hideMenu() {
    setMenuStatus(Folded);
    blockMenuWhileAnimating();
    for (Widget* button : {homeButton, shopButton, soundOnButton, soundOffButton}) {
        menuItemMoveTo(button, openButton->position(), true, false, false);
    }
    // The photo button fades where it stands, while the skin button goes home and stays in view,
    // because it belongs to the folded menu too.
    menuItemMoveTo(captureButton, captureButton->position(), true, false, false);
    menuItemMoveTo(skinButton, homeOf(skinButton), true, true, false);
}

// Moves and fades a button over half a second. opaque sets the opacity it starts from; fadesIn
// decides the direction of the fade, and with it whether the button takes touches and is left
// visible at the end.
void NavMenuForm::menuItemMoveTo(Node* node, Vec2 target, bool opaque, bool fadesIn, bool elasticOut) {
    constexpr float kSeconds = 0.5f, kPeriod = 0.3f;
    // A button on its way out takes no touch: a press would stop its fading and leave it standing half seen.
    if (auto* button = dynamic_cast<Widget*>(node)) button->setTouchEnabled(fadesIn);
    node->setVisible(true);
    node->setOpacity(opaque ? kOpaque : 0);
    node->run(sequence(
        spawn(fadesIn ? fadeIn(kSeconds) : fadeOut(kSeconds),
              moveTo(kSeconds, target, elasticOut ? ease::elasticOut(kPeriod) : ease::elasticIn(kPeriod)), squash()),
        fadesIn ? show() : hide()));
}

// Folds the menu without the folding animation. Stopped actions may leave a button half done, so
// its touch, size, visibility and place are set again here.
void NavMenuForm::restoreDefualtStatus() {
    setMenuStatus(Folded);
    for (Widget* button : {homeButton, shopButton, soundOnButton, soundOffButton, captureButton, skinButton}) {
        button->stopAllActions();
        button->setTouchEnabled(true); // One of the stopped actions may have been about to.
        button->setScale(1);
        button->setVisible(button == skinButton);
        restoreWidgetPosition(button, kWayHomeSeconds);
    }
}

// Going back

void NavMenuForm::goBackFrom(Ref*) {
    // While the forced guide blocks the screen, going back is refused, whatever asked for it.
    if (ForceGuideForm::isBlocking()) return;
    switch (currentWindow()) {
    case WINDOW_ID_HALL: return AlertDialog::createDialog(MESSAGE_LEAVE_HALL, true, onGameExitHallCallback)->show();
    case WINDOW_ID_ACTOR_AVATAR: return leaveDressUp();
    default: return AlertDialog::createDialog(MESSAGE_LEAVE_STATION, true, onGameExitAlertCallback)->show();
    }
}

void NavMenuForm::leaveDressUp() {
    // The flag swallows further requests during the 0.2 seconds, so the child goes back once and
    // one ENotify_FinishJob is posted. It is cleared before leaving, so that the next visit can
    // end as well.
    if (std::exchange(isLeavingDressUp, true)) return;
    delayExecute(this, 0.2f, [this] {
        isLeavingDressUp = false;
        returnToHall();
        // Posted after returnToHall, so that the listeners find the hall as the current window.
        notifications::post(ENotify_FinishJob);
    });
}

void NavMenuForm::onGameExitHallCallback(AlertDialogButtonEnum answer) {
    // A station may have opened under the question, and would go with its sounds still playing.
    if (answer != AlertDialogButton_Yes || currentWindow() != WINDOW_ID_HALL) return;
    Director::instance().replaceScene(HomeForm::scene());
    ZanSDK::getInstance()->hideNativeAd();
}

void NavMenuForm::onGameExitAlertCallback(AlertDialogButtonEnum answer) {
    // A second question may have been stacked on the one that already led back.
    if (answer != AlertDialogButton_Yes || currentWindow() == WINDOW_ID_HALL) return;
    returnToHall();
    stopSounds();
}

// Animations for other screens

void NavMenuForm::playAddCoinAnimation(Vec2 from, int count) {
    for (int i = 0; i < count; ++i) {
        auto* coin = make<Sprite>("imgs/common/ui_coin_icon.png");
        coin->setPosition(from);
        coin->setVisible(false);
        addChild(coin, kPopUpZ);
        const auto sideways = static_cast<float>(randomBelow(100));
        // A single coin jumps without moving sideways; several are spread out.
        const Vec2 jump{count == 1 ? 0 : sideways, static_cast<float>(GTools::random(-130, 60))};
        const auto height = static_cast<float>(GTools::random(70, 60));
        // A coin lands 0.5 + 0.3 + 0.3 + 0.5 = 1.6 seconds after the call. The waits are the same
        // for each coin, so they arrive together, and the board is refreshed on landing.
        coin->run(sequence(delay(0.5f), show(), jumpBy(0.3f, jump, height), delay(0.3f),
                           spawn(moveTo(0.5f, coinLabel->worldPosition()), scaleTo(0.5f, 0.2f)), call([this] {
                               refresh(nullptr);
                               playSound(SOUND_COIN);
                           }),
                           removeSelf()));
    }
}

void NavMenuForm::showHallSkinGuideAnimation() {
    restoreDefualtStatus();
    restoreWidgetPosition(skinButton, 0); // The squash would stop it half way home.
    ButtonAction(skinButton);
    addParticleOnNode(kSparkleParticles, this, skinButton->worldPosition(), kEffectZ);
    playSound(SOUND_ITEM_LANDED);
    // The box is measured when the wait ends, not now, when the squash has only just begun.
    delayExecute(this, 0.5f, [this] { ForceGuideForm::current()->showGuidRect(skinButton->worldBox()); });
}

} // namespace game
