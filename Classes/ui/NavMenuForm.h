// The menu over every screen of the game scene: the fold-out hall menu, the stations' back button,
// and the boards that show the coins and the day.
#pragma once

#include "Classes/ui/AlertDialog.h"

namespace game {

class NavMenuForm : public Form {
public:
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
    /// Coins jump out at `from` and fly to the coin board.
    void playAddCoinAnimation(Vec2 from, int count);
    /// The first step of the skin tutorial: the forced guide points at the skin button.
    void showHallSkinGuideAnimation();

private:
    enum MenuStatus : int { Folded = 0, Unfolded = 1 };

    void createUI() override;
    void createHallMenu();
    void createBoards();
    Widget* hallButton(std::string_view name, bool visible);
    void setMenuStatus(MenuStatus status);
    void blockMenuWhileAnimating();
    static void menuItemMoveTo(Node* node, Vec2 target, bool opaque, bool fadesIn, bool elasticOut);
    void switchSound(bool on);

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
};

} // namespace game
