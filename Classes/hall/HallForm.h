// The store hall, on which the day runs: clock-in, cleaning, the work before opening, the customers,
// the statistics and clock-out. One class in six files, each named after its job.
#pragma once

#include "Classes/Entity/RoleArmature.h"
#include "Classes/Entity/SaveManage.h"
#include "Classes/Entity/StoreRecords.h"
#include "Classes/ui/Form.h"

namespace game {

class AvatarRender;
class RepeatSprite;

enum GameStatus : int { STATUS_CLEANING = 0, STATUS_PREPARING = 1, STATUS_OPEN = 2, STATUS_FINISHED = 3 };

/// Whether the player has been shown the skin shop.
inline constexpr auto kSkinGuideDoneKey = "EGuideStep_HallSKin";

class HallForm : public Form {
public:
    HallForm();
    ~HallForm() override;
    void onEnter() override;

    GameStatus getGameStatus() const { return gameStatus; }
    int getJobCount() const { return jobCount; }
    const std::vector<int>& getTodayWorks() const { return todayWorks; }
    const std::vector<RoleArmature*>& getCustomers() const { return customers; }
    /// The invisible area that stands for a department; null for one that has none.
    Widget* areaOfModule(int moduleId) const;
    static int GetMaxTaskPerDay();

private:
    static constexpr auto kLayout = "ui/UI_Hall.csb";
    static constexpr auto kCustomerTimer = "createHeros";

    // HallForm.cpp: the room
    void createUI() override;
    void furnish();
    void resumeAfterAbsence();
    void playRoomClip(const std::string& clip);
    void openDoorNotify(Ref*);
    void closeDoorNotify(Ref*);
    void openGateNotify(Ref*);
    void closeGateNotify(Ref*);
    void refreshSkin(Ref*);
    void applySkins();
    void createTestPanels();

    // HallAreas.cpp: the departments and what a tap on one does
    struct Area {
        const char* panel;
        ModuleId module;
        WINDOW_ID window;
        Skeleton* HallForm::*animation;
    };
    static std::span<const Area> areas();
    void createAreaAnimations();
    void createLockIcons();
    void refreshLock(Ref*);
    void onTouchArea(const Area& area, Widget* panel);
    void playStoreDoorAnimation() { playRoomClip("aniStoreDoor"); }
    void onTouchModuleCallback(WINDOW_ID windowId);
    void showCarts(bool tidy);

    // HallDay.cpp: the order of the day
    void newDayPrepare();
    void showDailyWorkBeforeShopOpened();
    void chooseTodayWorks();
    void markWork(int moduleId);
    void finishJob(Ref*);
    void finishWork();
    static void showRateAppDialog();
    void openShop();
    static void startSkinGuide();
    void showStatsticForm();
    void finishOneDay(Ref*);

    // HallCustomers.cpp
    void startCustomerTimer();
    void createHeros();
    int nextWantedModule();
    const Role* nextRole() const;
    void onTouchHeroCallback(RoleArmature* customer);
    void offerWaitingCustomer(WINDOW_ID windowId);
    int findTargetIDInPlayerList(int windowId) const;
    void showEnterModuleDialog();
    void enterWithCustomer();
    void releaseCustomer();
    void denyJob(Ref*);
    void countJob(bool served);

    // HallCards.cpp: the pop-up card slot, the time clock and the door sign
    Node* showCard(const std::string& layout);
    void closeCard(Callback then);
    void dropCard();
    void showCheckInLayer();
    void showCheckOutLayer();
    void showTimeCard(SAVE_ID slot, const Callback& then);
    void stampTimeCard(Widget* page, Skeleton* clock, SAVE_ID slot, Callback then);
    void showShopOpenAnimation();
    void showShopCloseAnimation();
    Skeleton* showDoorSign(RES_SOUND_ID voice, RES_SOUND_ID releaseSound, Callback then);

    // HallCleaning.cpp
    enum CleaningKind : int { CLEANING_LITTER = 0, CLEANING_WATER = 1 };
    void createCleaningTools();
    void showShopCleaningMode();
    void hideShopCleaningMode();
    std::vector<Node*> laySpots(const char* panelName, const char* spotName);
    Widget* cleaningTool() const;
    const std::vector<Node*>& currentSpots() const { return cleaningKind == CLEANING_WATER ? waterSpots : dirtSpots; }
    void onTouchCleanerCallback(Widget* tool, TouchEvent event) { onTouchTool(tool, event, SOUND_CLEANER_LOOP); }
    void onTouchMopCallback(Widget* tool, TouchEvent event) { onTouchTool(tool, event, SOUND_MOP_LOOP); }
    void onTouchTool(Widget* tool, TouchEvent event, RES_SOUND_ID soundWhileHeld);
    void rubSpotsUnder(Widget* tool);
    bool checkFinishClean() const;
    void showCleaningGuide();
    static void hideSlideGuide();

    Layout* rootWidget = nullptr;
    Node* gamePanel = nullptr;
    Node* tipsPanel = nullptr;
    Node* touchPanel = nullptr;
    Node* popPanel = nullptr;
    Node* popCard = nullptr;
    Node* clearingPanel = nullptr;
    AvatarRender* waiterAvatar = nullptr;
    RepeatSprite* floorSprite = nullptr;
    ImageView* wallImage = nullptr;
    std::vector<Node*> lockIcons;

    Skeleton* basketAnimation = nullptr;
    Skeleton* barrowAnimation = nullptr;
    Skeleton* sugarAnimation = nullptr;
    Skeleton* cakeAnimation = nullptr;
    Skeleton* toyAnimation = nullptr;
    Skeleton* weightAnimation = nullptr;
    Skeleton* vegatableAnimation = nullptr;
    Skeleton* promotionAnimation = nullptr;
    Skeleton* goodsAnimation = nullptr;
    Skeleton* fireControlAnimation = nullptr;
    Skeleton* drinkAnimation = nullptr;
    Skeleton* flowerAnimation = nullptr;

    GameStatus gameStatus = STATUS_CLEANING;
    bool isInited = false;
    bool skinsAreStale = false;

    /// A spot's node index is how many more rubs it needs.
    std::vector<Node*> dirtSpots;
    std::vector<Node*> waterSpots;
    CleaningKind cleaningKind = CLEANING_LITTER;

    std::vector<int> todayWorks;
    std::vector<Node*> workTips; ///< The marks of `todayWorks`, tagged with their module.
    int workModule = MODULE_DRESS_UP;

    std::vector<RoleArmature*> customers; ///< All of today's, also those who have left.
    std::vector<int> givenModules;
    int jobCount = 0;
    WINDOW_ID openedWindow = WINDOW_ID_NONE;
    bool isOfferingCustomer = false; ///< From the tap on a customer until its dialog is answered.
};

} // namespace game
