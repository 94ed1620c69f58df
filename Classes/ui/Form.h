// The base of every screen and pop-up: its place in the registry, the back key, rewards, and the
// motions that all screens share.
#pragma once

#include "Classes/services/Effects.h"
#include "Classes/services/GTools.h"
#include "Classes/services/NotificationNames.h"
#include "Classes/services/SoundManage.h"
#include "Classes/services/ZanSDK.h"
#include "Classes/services/ZanUtils.h"
#include "Classes/ui/UIManager.h"

namespace game {

/// Which job a form that serves two windows is opened for.
enum FormMode : int { MODE_SUPPLY = 0, MODE_SELL = 1 };

enum FORM_SHOW_SPEED : int { FORM_SHOW_SPEED_FAST = 0, FORM_SHOW_SPEED_NORMAL = 1, FORM_SHOW_SPEED_SLOW = 2 };

inline constexpr int kPopUpZ = 10;
/// From the release of a button until it acts, so that its squash is seen.
inline constexpr float kTapSeconds = 0.2f;
/// How long a button that was tapped takes no second tap.
inline constexpr float kButtonRestSeconds = 0.5f;
/// How long a thing that was dragged and let go takes to slide back home.
inline constexpr float kWayHomeSeconds = 0.2f;
inline constexpr auto kRewardVideoTag = "Video_Reward";

class Form : public Layer {
public:
    explicit Form(WINDOW_ID id);
    ~Form() override;

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(KeyEvent& event) override;

    WINDOW_ID getWindowID() const { return windowID; }
    Form* getOwnerForm() const { return ownerForm; }
    void setOwnerForm(Form* form) { ownerForm = form; }
    bool getIsFinishOperation() const { return isFinishOperation; }
    void setIsFinishOperation(bool finished) { isFinishOperation = finished; }
    /// For a pop-up to call when it closes.
    void setSubWindowCallback(std::function<void(bool)> callback) { subWindowCallback = std::move(callback); }

    virtual RenderTexture* getPictureRender() { return nullptr; }
    virtual void finishCoinPurchase(Ref*) {}
    virtual void refresh(Ref*) {}
    virtual void closeForm(Ref*) {}
    virtual void refreshTips(Ref*) { logDebug("11"); }
    void addUnlockTipsListenter();
    void removeUnlockTipsListenter() { notifications::stopObserving(this, ENotify_RefreshTips); }

    static void hideBanner() { ZanSDK::getInstance()->hideBannerAD(); }
    static void showBanner() { ZanSDK::getInstance()->showBannerAD(); }
    static void showPopAD() { ZanSDK::getInstance()->showPopAD(); }

    // Rewards (FormRewards.cpp)

    void addVideoListener();
    void removeVideoListener() { notifications::stopObserving(this, ENotify_Finish_WatchVideo); }
    /// Starts a video at once. `finishVideoWatch` gets the tag back when it was watched.
    void showRewardVideo(std::string tag);
    /// The same if the host has one; else a message says that it has none.
    void showRewardVideoIfAny(std::string tag);
    /// The same, after asking the player.
    void playVideo(std::string tag, Widget* widget);
    virtual void watchVideoSuccess(Ref*);
    virtual void finishVideoWatch(const std::string& /*tag*/) {}

    void addOfferWallListener();
    void removeOfferWallListener() { notifications::stopObserving(this, ENotify_OfferWall_Reward); }
    virtual void offerWallReward(Ref* amount) { creditOfferWall(this, amount); }
    /// Pays the `Integer` amount and announces it on `screen`.
    static void creditOfferWall(Node* screen, Ref* amount);

    /// Covers this scene with the mini-games, pays for a win, and calls `onDone` after any return.
    void playMiniGame(bool isShowAdLeaveGame, Callback onDone);

    // Buttons (FormMotions.cpp)

    /// The usual button: it squashes and clicks when pressed, and acts when released.
    static void onTap(Widget* button, Callback action, RES_SOUND_ID click = SOUND_BUTTON_CLICK);
    /// The same, but it acts a moment after the release and takes no touch until then.
    static void onTap(Widget* button, float wait, Callback action);
    /// The usual button, but it also acts when the finger has slid off it.
    static void onLift(Widget* button, Callback action);
    /// What a button does that rests after a tap, and acts `wait` later.
    Callback afterTap(Widget* button, Callback action, float wait = kTapSeconds);
    /// How a tapped button acts `wait` later, as a wait of `node`. The tap is dropped if the mini-games were visited
    /// meanwhile: the screen that it was meant for has been covered since.
    static void actAfterTap(Node* node, float wait, Callback action);
    /// Acts on the release and gives no feedback of its own.
    static void onRelease(Widget* widget, Callback action);
    static void ButtonAction(Node* node, Callback then = {});
    static void ButtonAction2(Node* node, Callback then = {});
    static void RepeatButtonAction(Node* node);
    static void ButtonBreathAction(Node* node);

    // Waiting. A wait is an action of the node, so it ends with the node's other actions.

    /// A widget takes no touch meanwhile.
    static void delayExecute(Node* node, float seconds, Callback callback);
    static void delayExecuteWithNode(Node* node, float seconds, std::function<void(Node*)> callback);
    static void delayEnableWidget(Widget* widget, float seconds) { delayExecute(widget, seconds, {}); }
    static void delayShowNode(Node* node, float wait, FORM_SHOW_SPEED speed, bool breathe);
    static void delayShowReddot(Widget* widget);

    // Appearing and disappearing

    static void showFormAction(Node* root, std::string_view panelName, std::string_view dialogName, float finalScale);
    /// Shrinks the dialog away, calls back, and removes this form or else the dialog's parent.
    /// From the first call on the dialog takes no touch, and further calls do nothing and return false.
    bool closeFormAction(Node* root, bool removesSelf, std::string_view panelName, std::string_view dialogName,
                         Callback callback = {});
    static void PulseNode(Node* node, float scaleA, float scaleB, float seconds, bool repeats, bool stopsFirst);
    static ActionPtr genBounceShowAction();
    static ActionPtr genBounceDisappearAction();
    static void NodeElasticAppear(Node* node, Callback callback = {}, float wait = 0);
    static void NodeElasticDisAppear(Node* node, Callback callback = {}, float wait = 0);
    static void elasticPanelAction(Node* node, Callback callback = {});
    static void playItemEnterAnimation(Node* unusedSource, Node* target, Node* node, Callback callback);

    // Dragging

    /// Puts the widget under the finger.
    static void followFinger(Widget* widget) { widget->setPosition(widget->convertToParent(widget->touch().location)); }
    /// Back to the home kept in its tag data.
    static void restoreWidgetPosition(Node* node, float seconds);
    /// The same, taking no touch on the way.
    static void restoreAndDisableWidget(Widget* widget, float seconds, float unused = 0);

    // Particles

    static void addParticleOnWidget(const std::string& file, Node* widget);
    static void addParticleOnNode(const std::string& file, Node* node, Vec2 position, int z) {
        addParticles(file, node, position, z);
    }
    /// Stars and a chime at a world position: something went right.
    void celebrateAt(Vec2 position, int z = kEffectZ);

    // Showing and hiding; "Widget" searches all descendants and "Node" the direct children.

    static void showWidgetItem(Node* node) { setChildrenVisible(node, true); }
    static void hideWidgetItem(Node* node) { setChildrenVisible(node, false); }
    static void showSubWidgetByName(Node* root, std::string_view name) { setVisibleIfAny(root->seek(name), true); }
    static void hideSubWidgetByName(Node* root, std::string_view name) { setVisibleIfAny(root->seek(name), false); }
    static void showSubNodeByName(Node* root, std::string_view name) { setVisibleIfAny(root->childByName(name), true); }
    static void hideSubNodeByName(Node* root, std::string_view name) {
        setVisibleIfAny(root->childByName(name), false);
    }
    static Widget* getChildWidgetByName(Node* root, std::string_view name) { return root->seek<Widget>(name); }
    /// Hides the node's own picture and leaves its children as they are.
    static void hideOwnPicture(Node* node);

    /// Written by the game scene before the form enters.
    FormMode mode = MODE_SUPPLY;

protected:
    /// Builds the screen. It runs once: on first entering, unless `init` has asked for it already.
    virtual void createUI() {}
    bool buildScreen();
    Layout* addLayout(const std::string& file, int z = 0);

    const Size winSize = Director::instance().winSize();
    bool listenBackKey = true;
    bool listenRefreshTips = false;
    std::string videoTag;
    Widget* videoWidget = nullptr;
    std::function<void(bool)> subWindowCallback;
    static inline int _iVideoPlayCount = 0;

private:
    static void setChildrenVisible(Node* node, bool visible);
    static void setVisibleIfAny(Node* node, bool visible);

    const WINDOW_ID windowID;
    Form* ownerForm = nullptr;
    bool isFinishOperation = false;
    bool isBuilt = false;
};

} // namespace game
