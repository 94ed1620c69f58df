// The menu over every screen of the game scene: the fold-out hall menu, the stations' back button,
// the boards that show the coins and the day, and the ad panel.
#pragma once

#include "Classes/ui/AlertDialog.h"

namespace game {

class NavMenuForm : public Form {
public:
    /// Null outside a game scene.
    static NavMenuForm* current() { return findForm<NavMenuForm>(WINDOW_ID_NAV_MENU); }

    NavMenuForm();
    bool init() override { return buildScreen(); }
    void onEnter() override;
    /// Folds the menu and lets the touch go on.
    bool onTouchBegan(const Touch&) override;
    /// Rewrites the coins and the day.
    void refresh(Ref*) override;

    void showHallMenu();
    void showGameMenu();
    void showNoneMenu();
    void showCoinBoard() { coinBoard->setVisible(true); }
    void hideCoinBoard() { coinBoard->setVisible(false); }

    void showMenu();
    void hideMenu();
    /// Folds the hall menu at once.
    void restoreDefualtStatus();

    void goBackFrom(Ref*);
    void showShopForm(Ref*);
    static void showCaptureForm(Ref*);
    /// Coins jump out at `from` and fly to the coin board.
    void playAddCoinAnimation(Vec2 from, int count);
    /// The first step of the skin tutorial: the forced guide points at the skin button.
    void showHallSkinGuideAnimation();

    // The ad panel (NavMenuAdPanel.cpp)

    /// Place 0 is beside the back button, place 1 beside the calendar.
    void showAdPanelWith(int place);
    void hideAdPanel() { adLayout->setVisible(false); }
    /// Hides the animated button until its next turn.
    void playAdRewardCheck();
    /// Retires the video-ad button, and shows the video-reward button once the host has a video.
    void playVideoAvailableCheck();
    void playVideoRewardAnimation();

private:
    enum AdKind : int { AdGift = 0, AdMiniGame = 1 };
    enum MenuStatus : int { Folded = 0, Unfolded = 1 };

    void createUI() override;
    void createHallMenu();
    void createBoards();
    Widget* hallButton(std::string_view name, bool visible);
    void setMenuStatus(MenuStatus status);
    void blockMenuWhileAnimating();
    static void menuItemMoveTo(Node* node, Vec2 target, bool opaque, bool fadesIn, bool elasticOut);
    void switchSound(bool on);
    void letCoinBoardOpenShop(bool opens);

    void createAdPanel();
    /// As `afterTap`, unless another window began to open meanwhile, as one does a moment after its door is tapped.
    Callback afterTapInThisWindow(Widget* button, Callback action);
    void showNextAd();
    void onAdBlockTapped();
    void startMiniGameFromAd();
    void offerVideoGift(std::function<void(bool watched)> onClosed);

    void leaveDressUp();
    static void onGameExitHallCallback(AlertDialogButtonEnum answer);
    static void onGameExitAlertCallback(AlertDialogButtonEnum answer);

    Layout* rootNode = nullptr;
    Node* hallMenu = nullptr;
    Node* gameMenu = nullptr;
    Widget* openButton = nullptr;
    Widget* closeButton = nullptr;
    Widget* backButton = nullptr;
    Widget* skinButton = nullptr;
    Widget* homeButton = nullptr;
    Widget* captureButton = nullptr;
    Widget* shopButton = nullptr;
    Widget* soundOnButton = nullptr;
    Widget* soundOffButton = nullptr;
    Widget* coinBoard = nullptr;
    Label* coinLabel = nullptr;
    Label* dayLabel = nullptr;
    MenuStatus menuStatus = Folded;
    bool menuAnimating = false;
    bool isLeavingDressUp = false;

    Node* adLayout = nullptr;
    Node* secondAdPlace = nullptr;
    Widget* adBlock = nullptr; ///< Tagged with the kind that it shows.
    Widget* videoAdButton = nullptr;
    Widget* videoRewardButton = nullptr;
    long lastAdSwitchTime = 0;
    AdKind nextAdKind = AdGift;
};

} // namespace game
