// The end of the day: who came and who was happy, and then a gift box with the day's pay.
#pragma once

#include "Classes/ui/Form.h"

namespace game {

class StasticForm : public Form {
public:
    StasticForm() : Form(WINDOW_ID_STASTIC) {}
    bool init() override { return buildScreen(); }

    void show();
    /// Called after the payout.
    void setCallfunc(Callback callback) { callfunc = std::move(callback); }
    void closeForm(Ref*) override { closeFormAction(rootWidget, true, "Panel_Game", "Img_Center"); }

    static int payFor(int satisfiedCustomers);

private:
    void createUI() override;
    void showJob(int job);
    void lineUpPortraits();
    void onClose(Widget* button);
    void showGiftBoxAnimation();
    void payOut(const Node* box);

    Layout* rootWidget = nullptr;
    Callback callfunc;
    int satisfiedCount = 0;
};

} // namespace game
