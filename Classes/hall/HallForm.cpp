// The room: building it, coming back to it, its doors and its skins.
#include "Classes/hall/HallForm.h"

#include "Classes/Entity/Player.h"
#include "Classes/Entity/Progress.h"
#include "Classes/hall/AvatarRender.h"
#include "Classes/hall/RepeatSprite.h"
#include "Classes/services/Random.h"
#include "Classes/services/ResourceManager.h"
#include "Classes/ui/GameScene.h"

namespace game {
namespace {

// Builds the room and restores it whenever the player comes back. The constructor loads the
// resources and subscribes to the notifications; createUI() finds the panels, furnishes them,
// connects the touch areas and finally starts the day. On a later entry, resumeAfterAbsence()
// brings customers, doors, timer and touch areas into a settled state, since their actions did not
// run meanwhile. Doors and gate play clips of the hall's own layout. New skins are applied after a
// delay, with skinsAreStale remembering a change that has not been carried out yet.
constexpr int kAboveTheRoomZ = 20;

// Customers take the z-orders in between as they walk; config/Path.json has those.
constexpr struct {
    const char* name;
    // Children of gamePanel with a higher value are drawn in front. The skeletons of the
    // departments use the same scale.
    int z;
} kFurniture[] = {
    {"Img_Road", -3},     {"Img_Door1", -2},    {"Img_Door2", -2},      {"Img_Store", -2}, {"Img_Hall_Bg1", -1},
    {"Img_Barrow1", -1},  {"Img_Barrow2", -1},  {"Img_Hall_Floor", -1}, {"Img_Gate1", 0},  {"Img_Gate2", 0},
    {"Img_CheckIn", 0},   {"Img_Waiter", 1},    {"Img_Bar", 2},         {"Img_Goods", 1},  {"Img_Goods_1", 1},
    {"Img_Promotion", 4}, {"Img_Vegetable", 4}, {"Img_Weight", 4},      {"Img_Toy", 6},    {"Img_Candy", 6},
    {"Img_Tree2", 8},     {"Img_Cake", 8},      {"Img_AutoVending", 1}, {"Img_Fire", 1},
};

} // namespace

HallForm::HallForm() : Form(WINDOW_ID_HALL) {
    ResourceManager::getInstance()->loadResourceByScene(RESOURCE_HALL);
    ResourceManager::getInstance()->loadResourceByScene(RESOURCE_COMMON);
    observe(ENotify_OpenDoor, std::bind_front(&HallForm::openDoorNotify, this));
    observe(ENotify_CloseDoor, std::bind_front(&HallForm::closeDoorNotify, this));
    observe(ENotify_OpenGate, std::bind_front(&HallForm::openGateNotify, this));
    observe(ENotify_CloseGate, std::bind_front(&HallForm::closeGateNotify, this));
    observe(ENotify_FinishJob, std::bind_front(&HallForm::finishJob, this));
    observe(ENotify_RefreshItem, std::bind_front(&HallForm::refreshLock, this));
    // A department may be bought from an offer that stands over the hall.
    observe(ENotify_UnlockItem, std::bind_front(&HallForm::refreshLock, this));
    observe(ENotify_RefreshSkin, std::bind_front(&HallForm::refreshSkin, this));
}

// Player may still point to a customer that belongs to this hall, and the pointer must not outlive
// it.
HallForm::~HallForm() { Player::getInstance()->reset(); }

void HallForm::onEnter() {
    // Has to be read before anything else, because newDayPrepare(), the last step of createUI(),
    // sets isInited. Read later, the very first entry could pass for a return.
    const bool isReturn = isInited;
    Form::onEnter();
    if (isReturn) resumeAfterAbsence();
    refreshLock(nullptr);
}

void HallForm::createUI() {
    rootWidget = addLayout(kLayout);
    gamePanel = rootWidget->find("Panel_Game");
    touchPanel = rootWidget->find("Panel_Touch");
    popPanel = rootWidget->find("Panel_Pop");
    popPanel->setZOrder(kAboveTheRoomZ);
    popPanel->setVisible(false);
    tipsPanel = gamePanel->find("Panel_Tips");
    tipsPanel->setZOrder(kAboveTheRoomZ);

    // The order matters: the tools need popPanel, and the lock icons need the skeletons and
    // touchPanel.
    createCleaningTools();
    createTestPanels();
    furnish();
    createAreaAnimations();
    createLockIcons();
    // Keeping the area by reference is fine because areas() returns a static table.
    for (const Area& area : areas()) {
        auto* panel = touchPanel->find<Widget>(area.panel);
        onRelease(panel, [this, &area, panel] { onTouchArea(area, panel); });
    }
    // Comes last, since the check-in card it shows needs popPanel to be in place.
    newDayPrepare();
}

void HallForm::furnish() {
    waiterAvatar = make<AvatarRender>();
    waiterAvatar->setScale(0.5f);
    gamePanel->find("Img_Waiter")->addChild(waiterAvatar, 1);

    for (const auto& [name, z] : kFurniture) gamePanel->find(name)->setZOrder(z);
    hideSubWidgetByName(gamePanel, "Img_Barrow1");
    hideSubWidgetByName(gamePanel, "Img_Barrow2");

    Node* floor = gamePanel->find("Img_Hall_Floor");
    hideOwnPicture(floor);
    floorSprite = RepeatSprite::create("imgs/hall/hall_skin/bg_diban_1.png", RepeatDirection::Both);
    // The floor may fail to load. The hall then goes without it, and applySkins() makes the same
    // test.
    if (floorSprite) {
        floorSprite->setSize(winSize);
        floorSprite->setAnchor({});
        floor->addChild(floorSprite);
    }
    wallImage = gamePanel->find<ImageView>("Img_Hall_Bg1");
    refreshSkin(nullptr);
}

// While another window was shown, all the hall's actions and timers were stopped.
void HallForm::resumeAfterAbsence() {
    for (RoleArmature* customer : customers) {
        // Three cases: customers whose job is counted were on their way out and simply vanish,
        // those still walking are put at the end of their walk, and the others show their wish
        // again.
        if (customer->isCounted()) {
            customer->stopAllActions();
            customer->setVisible(false);
        } else if (customer->getRoleStatus() == ROLE_WALKING) {
            customer->finishWalkInstance();
        } else {
            customer->showDialog();
        }
    }
    // A door clip may have been cut off halfway. Stopping it and rewinding the layout brings doors
    // and gate back to their starting position.
    gamePanel->stopAllActions();
    rewindTimeline(kLayout, *gamePanel);
    // Starts the interval anew and tries to send a customer in right away. The day's limit still
    // applies.
    if (gameStatus == STATUS_OPEN) startCustomerTimer();
    // A panel that was disabled by a tap may have lost the delayed action that would enable it
    // again, so all of them are switched on.
    for (const Area& area : areas()) touchPanel->find<Widget>(area.panel)->setTouchEnabled(true);
    // Catches up on a skin change whose one-second delay was cut short by leaving the hall.
    if (skinsAreStale) applySkins();
    waiterAvatar->refreshAvatar();
    showBanner();
}

void HallForm::playRoomClip(const std::string& clip) { gamePanel->run(playTimeline(kLayout, clip)); }

void HallForm::openDoorNotify(Ref*) {
    playRoomClip("aniOpenDoor");
    playSound(SOUND_DOOR_SLIDES);
}

void HallForm::closeDoorNotify(Ref*) {
    playRoomClip("aniCloseDoor");
    playSound(SOUND_DOOR_SLIDES);
}

void HallForm::openGateNotify(Ref*) {
    playRoomClip("aniOpenGate");
    // The greeting is heard at about every second opening, so that it does not accompany every
    // customer.
    if (randomBelow(100) < 50) playSound(VOICE_WELCOME);
}

void HallForm::closeGateNotify(Ref*) { playRoomClip("aniCloseGate"); }

void HallForm::refreshSkin(Ref*) {
    // Set before the delay and cleared by applySkins(), so a change is not lost if the hall is
    // left in between.
    skinsAreStale = true;
    delayExecute(this, 1, [this] { applySkins(); });
}

void HallForm::applySkins() {
    skinsAreStale = false;
    // Without a chosen skin the current picture stays. The wallpaper consists of two files, one
    // for the wall itself and one for its child image.
    if (const GameSkin* wallpaper = chosenSkin(SKIN_WALLPAPER)) {
        wallImage->loadTexture(wallpaper->File1);
        wallImage->find<ImageView>("Img_Hall_Bg2")->loadTexture(wallpaper->File2);
    }
    if (const GameSkin* floor = chosenSkin(SKIN_FLOOR); floor && floorSprite) {
        floorSprite->setRepeatTexture(floor->File1);
        floorSprite->setSize(winSize);
    }
}

// Shortcuts for a developer who makes these panels visible.
void HallForm::createTestPanels() {
    constexpr int kCustomerButtons = 8;
    Node* pathPanel = rootWidget->find("Panel_Path_Test");
    pathPanel->setVisible(false);
    for (int number = 1; number <= kCustomerButtons; ++number) {
        // All eight buttons do the same, and createHeros() applies its usual limits.
        onRelease(pathPanel->find<Widget>(format("Button_%d", number)), [this] { createHeros(); });
    }

    Node* panel = rootWidget->find("Panel_Test");
    panel->setVisible(false);
    int number = 0;
    // Buttons are handed out in the order of the calls below. The first list takes Button_1 to
    // Button_15, check-in gets 16, cleaning 17, and the last two windows 18 and 19. Inserting an
    // entry therefore shifts all that follow.
    const auto nextButton = [&] { return panel->find<Widget>(format("Button_%d", ++number)); };
    const auto opening = [&](std::initializer_list<WINDOW_ID> windows) {
        for (const WINDOW_ID id : windows) onRelease(nextButton(), [id] { GameScene::running()->showWinForm(id); });
    };
    opening({WINDOW_ID_VEGATABLE_SUPPLY, WINDOW_ID_VEGATABLE_SELL, WINDOW_ID_GOODS_SUPPLY, WINDOW_ID_GOODS_SELL,
             WINDOW_ID_SUGAR_SUPPLY, WINDOW_ID_SUGAR_SELL, WINDOW_ID_PROMOTION, WINDOW_ID_WEIGHT, WINDOW_ID_TOY_SUPPLY,
             WINDOW_ID_TOY_SELL, WINDOW_ID_CAKE, WINDOW_ID_FIRE_CONTROL, WINDOW_ID_DRINK_SUPPLY, WINDOW_ID_DRINK_SELL,
             WINDOW_ID_WAREHOUSE});
    onRelease(nextButton(), [this] { showCheckInLayer(); });
    onRelease(nextButton(), [this] { showShopCleaningMode(); });
    opening({WINDOW_ID_BARROW, WINDOW_ID_CHECKOUT});
}

} // namespace game
