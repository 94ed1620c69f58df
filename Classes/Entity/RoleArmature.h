// One customer on screen: the figure, its order bubble, its walks and its reactions.
#pragma once

#include "Classes/Entity/PathList.h"
#include "Classes/Entity/RoleList.h"
#include "Classes/services/WindowId.h"

namespace game {

enum RoleStatus : int { ROLE_CREATED = 0, ROLE_WALKING = 1, ROLE_ARRIVED = 2 };

class RoleArmature : public Skeleton {
public:
    using TouchCallback = std::function<void(RoleArmature* sender, TouchEvent event)>;

    /// Null for a null role.
    static RoleArmature* create(const Role* role, float scale);
    RoleArmature(const Role& role, float scale) : Skeleton(role.Json, role.Atals, scale), role(&role) {}
    bool init() override;

    /// Shows the department's icon in the bubble.
    void setModuleID(int id);
    int getModuleID() const { return moduleID; }
    RoleStatus getRoleStatus() const { return roleStatus; }
    /// Stands at its department and has been neither served nor sent away.
    bool isWaiting() const { return roleStatus == ROLE_ARRIVED && !isCounted(); }
    bool isCounted() const { return counted; }
    Widget* getBody() const { return touchPanel; }
    /// Called when a touch ends on a waiting customer.
    void setTouchCallback(TouchCallback callback) { touchCallback = std::move(callback); }
    /// For a customer that stands at a station without having walked there.
    void ready() { roleStatus = ROLE_ARRIVED; }

    // A walk is not started while another runs.
    void startGo() { startWalk(inPathID); }
    void startGoBack() { startWalk(isHappy ? PATH_OUT_FROM_TILL : backPathID); }
    void startGoOutDoor() { startWalk(PATH_OUT_OF_DOOR); }
    /// Puts a walking customer at the end of its way.
    void finishWalkInstance();
    void finishJobAndGotoBar();
    void happyAndGoBack();
    void denyAndGoBack();

    void idleAction();
    void waitAction();
    void acceptOrder() { playOnceThenIdle(ROLE_ACTION_ACCEPT); }
    void denyOrder() { playOnceThenIdle(ROLE_ACTION_REFUSE); }
    void playRateStarAnimation();
    void playAnimation() {}

    void showDialog(int unused = 0);
    void hideDialog();
    void showCheckoutDialog();
    void showTips() { setTipsShown(true); }
    void hideTips() { setTipsShown(false); }

    const Role* const role;
    int inPathID = PATH_NONE;
    int backPathID = PATH_NONE;
    WINDOW_ID targetWindowID = WINDOW_ID_LOADING;
    int rateStarCount = 3;
    bool isLeaving = false;

private:
    void startWalk(int pathId);
    void doAction();
    /// Returns what has to run before the next step.
    ActionPtr beginStep(const Path& step);
    void face(const Path& step);
    void arrive();
    void leaveAfterReaction(RES_SOUND_ID farewell);
    void markCounted();

    RoleActionId idleActionId() const { return isAltIdle ? ROLE_ACTION_ALT_IDLE : ROLE_ACTION_IDLE; }
    RoleActionId walkActionId(const Path& step) const;
    const RoleAction* lookUp(RoleActionId id);
    void play(RoleActionId id, bool loop);
    void playOnceThenIdle(RoleActionId id);
    void repeatWhileIdle(Callback gesture);

    void setTipsShown(bool shown);
    void onTouchCallback(Widget* sender, TouchEvent event);

    const RoleAction* currentAction = nullptr;
    const Path* currentStep = nullptr;
    std::vector<const Path*> steps;
    std::size_t stepIndex = 0;
    Widget* touchPanel = nullptr;
    ImageView* dialogImage = nullptr;
    ImageView* itemImage = nullptr;
    ImageView* tipsImage = nullptr;
    TouchCallback touchCallback;
    RoleStatus roleStatus = ROLE_CREATED;
    int moduleID = 0;
    bool isHappy = true;
    bool canStart = true;
    bool isAltIdle = false;
    bool counted = false;
};

} // namespace game
