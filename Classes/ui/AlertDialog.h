// The message box. It reports the button that was pressed, once, after it has popped out.
#pragma once

#include "Classes/Entity/MessageList.h"
#include "Classes/ui/Form.h"

namespace game {

enum AlertDialogButtonEnum : int {
    AlertDialogButton_Yes = 0,
    AlertDialogButton_No = 1,
    AlertDialogButton_OK = 2,
    AlertDialogButton_Video = 10,
    AlertDialogButton_Rate = 11,
};

class AlertDialog : public Form {
public:
    using Answer = std::function<void(AlertDialogButtonEnum)>;
    enum DialogMode : int { MessagePanel = 0, VideoPanel = 1 };
    /// Which button the video panel has.
    enum DialogType : int { WatchButton = 0, RateButton = 1 };

    /// With Yes and No when `confirm` is set, else with OK.
    static AlertDialog* createDialog(int messageId, bool confirm, Answer callback = {});
    static AlertDialog* createWatchVideoDialog(Answer callback);
    static AlertDialog* createRateDialog(Answer callback);

    AlertDialog() : Form(WINDOW_ID_ALERT_DIALOG) {}
    void show() { Director::instance().runningScene()->addChild(this, kPopUpZ); }
    /// Reports No unless a button was pressed before.
    void closeForm(Ref*) override;
    void onEnter() override;
    void onExit() override;

    // What is set before `show` takes effect.
    int getMsgID() const { return msgID; }
    void setMsgID(int id) { msgID = id; }
    bool getIsConfirmButton() const { return isConfirmButton; }
    void setIsConfirmButton(bool confirm) { isConfirmButton = confirm; }
    const Answer& getCallback() const { return callback; }
    void setCallback(Answer answer) { callback = std::move(answer); }
    DialogMode getDialogMode() const { return dialogMode; }
    void setDialogMode(DialogMode value) { dialogMode = value; }
    DialogType getDialogType() const { return dialogType; }
    void setDialogType(DialogType value) { dialogType = value; }

private:
    void createUI() override;
    void setUpMessagePanel(Node* panel);
    void setUpVideoPanel(Node* panel);
    void setUpButton(Widget* button, bool visible);
    void onTouchButtonCallback(const Widget* sender);
    bool hasRoomForNativeAd() const;
    void popOut(Callback then);

    int msgID = 0;
    bool isConfirmButton = false;
    Answer callback;
    DialogMode dialogMode = MessagePanel;
    DialogType dialogType = WatchButton;
    AlertDialogButtonEnum selectedButton = AlertDialogButton_No;
    bool nativeAdBelow = false;
    Layout* rootNode = nullptr;
};

} // namespace game
