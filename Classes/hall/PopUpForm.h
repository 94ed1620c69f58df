// What the reward and shop pop-ups share: a dialog on a veil that pops in over the game scene and out again.
#pragma once

#include "Classes/ui/Form.h"

namespace game {

class PopUpForm : public Form {
public:
    void show();
    void closeForm(Ref*) override { popOut(); }

protected:
    // After how many seconds the buttons of a dialog pop in.
    static constexpr float kOffersAppear = 0.3f;
    static constexpr float kCloseAppears = 0.6f;

    explicit PopUpForm(WINDOW_ID id, const char* dialogName = "Img_Center") : Form(id), dialogName(dialogName) {}

    /// Returns the dialog, which stands in the middle of the window's width, at that share of its height.
    Node* loadDialog(const std::string& layout, float heightShare = 0.5f);
    void popUp() const { showFormAction(rootWidget, "Panel_Game", dialogName, 1); }
    /// Shrinks the dialog away and removes the form. False when it is on its way out already.
    bool popOut() { return closeFormAction(rootWidget, true, "Panel_Game", dialogName); }
    template <class T = Widget> T* widget(std::string_view name) const { return rootWidget->find<T>(name); }
    /// Returns the widget of that name, which appears after `wait`.
    Widget* popIn(std::string_view name, float wait) const;

    // For the dialogs that sell something.

    /// The dialog has had its answer, and takes no other.
    void blockTouches() const { widget("Panel_KeyBoard_Mask")->setTouchEnabled(true); }
    void closeSoon();
    void leaveForCoinShop();
    /// Says that the coins are short, and then leads to the coin shop.
    void askForMoreCoins();

    /// Shows what the player has just received, until it is tapped away.
    void announce(const std::string& picture, Callback then);

    Layout* rootWidget = nullptr;

private:
    const char* dialogName;
};

} // namespace game
