/*
 * Moves one customer through a visit: it walks a scripted path, waits with a bubble and gestures,
 * then reacts and leaves. `startWalk` loads the steps and `doAction` schedules itself from step to
 * step until `arrive` starts the waiting loop. That loop has its own tag, so a new walk or a
 * farewell can stop it alone. Animations are looked up through `lookUp`, which also records the
 * current action that the walking code compares against.
 */
#include "Classes/Entity/RoleArmature.h"

#include "Classes/Entity/AniList.h"
#include "Classes/Entity/ItemList.h"
#include "Classes/services/Effects.h"
#include "Classes/services/NotificationNames.h"
#include "Classes/services/Random.h"
#include "Classes/services/SoundManage.h"

namespace game {
namespace {

constexpr float kWalkingSpeed = 150;
constexpr float kSecondsBetweenGestures = 10;
constexpr int kIdleLoopTag = 10000;

} // namespace

RoleArmature* RoleArmature::create(const Role* role, float scale) {
    // A null role gives no customer, so `init` can use the role unchecked.
    return role ? make<RoleArmature>(*role, scale) : nullptr;
}

bool RoleArmature::init() {
    play(ROLE_ACTION_IDLE, true);

    Layout* overlay = loadLayout("ui/UI_Role_Dialog.csb");
    // Centres the overlay on the figure: a role 200 wide shifts it by -100.
    overlay->setPositionX(-role->Size.width / 2);
    addChild(overlay, 1);
    touchPanel = overlay->find<Widget>("Panel_Role");
    touchPanel->setContentSize(role->Size);
    dialogImage = overlay->find<ImageView>("Image_Dialog");
    dialogImage->setPosition(role->ClothPos);
    itemImage = overlay->find<ImageView>("Image_Item");
    tipsImage = overlay->find<ImageView>("Image_Tips");
    hideDialog();
    hideTips();
    for (Widget* widget : std::initializer_list<Widget*>{touchPanel, dialogImage, tipsImage}) {
        widget->setTouchListener([this](Widget* sender, TouchEvent event) { onTouchCallback(sender, event); });
    }
    return true;
}

void RoleArmature::setModuleID(int id) {
    moduleID = id;
    const Module* department = ItemList::getInstance()->getModuleByID(id);
    // An unknown department hides the picture, though its number is still kept.
    itemImage->setVisible(department != nullptr);
    if (department) itemImage->loadTexture(department->Icon);
}

void RoleArmature::onTouchCallback(Widget* sender, TouchEvent event) {
    // Touches count only while the customer waits.
    if (!isWaiting()) return;
    if (event == TouchEvent::Began) sender->run(squash());
    if (event != TouchEvent::Ended) return;
    // Undoes the squash before the callback, which may change the customer's state.
    sender->setScale(1);
    if (touchCallback) touchCallback(this, event);
}

// Walking

void RoleArmature::startWalk(int pathId) {
    // A walk under way is not restarted; `arrive` sets `canStart` again.
    if (roleStatus == ROLE_WALKING || !canStart) return;
    stopAction(kIdleLoopTag);
    steps = PathList::getInstance()->getPathListByID(pathId);
    roleStatus = ROLE_WALKING;
    canStart = false;
    stepIndex = 0;
    doAction();
    hideDialog();
}

void RoleArmature::doAction() {
    if (stepIndex >= steps.size()) return;
    // The index moves on at once, so from here it names the next step.
    currentStep = steps[stepIndex++];
    ActionPtr movement = beginStep(*currentStep);
    if (stepIndex < steps.size()) {
        // The next step begins after both the movement and the delay of this one.
        run(sequence(std::move(movement), delay(currentStep->Delay), call([this] { doAction(); })));
        return;
    }
    // The last step is begun, but its movement is not run and its delay not used; arrival follows
    // in the same call. Of three steps, the first two are timed and the third acts at once.
    arrive();
    if (!isLeaving) playSound(role->WaitSoundID);
}

// Does the immediate part of a step and returns the part that takes time. Steps that take none
// return an empty delay, so the caller can put either into its sequence.
ActionPtr RoleArmature::beginStep(const Path& step) {
    switch (step.Action) {
    case PATH_WALK:
        face(step);
        // One stride flows into the next when the way only turns a corner.
        if (currentAction != RoleActionList::getInstance()->getRoleActionByID(role->ID, walkActionId(step))) {
            play(walkActionId(step), true);
        }
        // The time follows from the distance, which keeps the speed even: 300 units take 2
        // seconds.
        return moveTo(distance(position(), step.position) / kWalkingSpeed, step.position);
    // Placing goes on into the pose, so the figure also faces the right way and stands idle.
    case PATH_PLACE: setPosition(step.position); [[fallthrough]];
    case PATH_POSE:
        face(step);
        play(idleActionId(), true);
        break;
    case PATH_OPEN_DOOR: notifications::post(ENotify_OpenDoor); break;
    case PATH_CLOSE_DOOR: notifications::post(ENotify_CloseDoor); break;
    case PATH_OPEN_GATE: notifications::post(ENotify_OpenGate); break;
    case PATH_CLOSE_GATE: notifications::post(ENotify_CloseGate); break;
    // Lasts beyond this step: later strides with a happy face use the walk with the bag.
    case PATH_ALT_IDLE: isAltIdle = true; break;
    default: break;
    }
    return delay(0);
}

void RoleArmature::face(const Path& step) {
    setZOrder(step.Zorder);
    // -1 mirrors the figure and 1 leaves it as drawn.
    setScaleX(static_cast<float>(step.ScaleX));
}

// Walking away comes first, then the mood, then the bag: a sad customer with a bag still walks
// sadly.
RoleActionId RoleArmature::walkActionId(const Path& step) const {
    if (step.IsBack) return ROLE_ACTION_WALK_AWAY;
    if (!isHappy) return ROLE_ACTION_WALK_SADLY;
    return isAltIdle ? ROLE_ACTION_WALK_WITH_BAG : ROLE_ACTION_WALK;
}

void RoleArmature::arrive() {
    canStart = true;
    roleStatus = ROLE_ARRIVED;
    idleAction();
}

// Skips the rest of a walk by jumping to its last step. The steps passed over post no door or gate
// notices.
void RoleArmature::finishWalkInstance() {
    if (roleStatus != ROLE_WALKING) return;
    // Cancels the pending call of `doAction`. It has to come before `arrive`, whose waiting loop
    // it would otherwise stop as well.
    stopAllActions();
    if (!steps.empty()) {
        setPosition(steps.back()->position);
        face(*steps.back());
    }
    arrive();
    // `showDialog` has just set the scale to 0 for its entrance; this shows the bubble in full at
    // once.
    dialogImage->setScale(1);
}

// Leaving

void RoleArmature::finishJobAndGotoBar() {
    hideDialog();
    stopAllActions();
    // Only the start of the way out is used here, as a place to stand; no walk begins.
    const auto wayOut = PathList::getInstance()->getPathListByID(PATH_OUT_FROM_TILL);
    if (!wayOut.empty()) {
        setPosition(wayOut.front()->position);
        setZOrder(wayOut.front()->Zorder);
    }
    setScaleX(-1);
}

void RoleArmature::happyAndGoBack() {
    acceptOrder();
    leaveAfterReaction(role->ByeSoundID);
}

void RoleArmature::denyAndGoBack() {
    // Set before leaving, so that the walk home uses the sad stride.
    isHappy = false;
    playSound(role->DespairSoundID);
    denyOrder();
    // The despair sound has already played, so there is no farewell.
    leaveAfterReaction(SOUND_NONE);
}

void RoleArmature::leaveAfterReaction(RES_SOUND_ID farewell) {
    markCounted();
    // Its impatience would cut the cheer or the sulk short; the walk home stops it anyway.
    stopAction(kIdleLoopTag);
    run(sequence(delay(1), call([this, farewell] {
                     playSound(farewell);
                     // Set before the walk starts, so that its end does not play the waiting
                     // sound.
                     isLeaving = true;
                     startGoBack();
                 })));
}

void RoleArmature::markCounted() {
    // From now on `showDialog` no longer brings the bubble back and plays just the gesture.
    counted = true;
    touchPanel->setTouchEnabled(false);
    hideDialog();
}

// Gestures

const RoleAction* RoleArmature::lookUp(RoleActionId id) {
    const RoleAction* action = RoleActionList::getInstance()->getRoleActionByID(role->ID, id);
    // Records the action as current even when the caller only queues it. A failed lookup leaves
    // the former one in place.
    if (action) return currentAction = action;
    logError("config/RoleAction.json: role %d has no action %d", role->ID, id);
    return nullptr;
}

void RoleArmature::play(RoleActionId id, bool loop) {
    if (const RoleAction* action = lookUp(id)) setAnimation(action->ActionName, loop);
}

void RoleArmature::playOnceThenIdle(RoleActionId id) {
    play(id, false);
    // Queued behind the gesture. The idle action already counts as current while the gesture still
    // plays.
    if (const RoleAction* idle = lookUp(idleActionId())) addAnimation(idle->ActionName, true);
}

void RoleArmature::repeatWhileIdle(Callback gesture) {
    // Removes the previous loop, so that only one runs under the tag. The first gesture comes
    // after 10 seconds, not at once.
    stopAction(kIdleLoopTag);
    run(repeatForever(sequence(delay(kSecondsBetweenGestures), call(std::move(gesture)))), kIdleLoopTag);
}

void RoleArmature::idleAction() {
    showDialog();
    // Replaces the idle pose that follows the talk gesture, and is started again every 10 seconds.
    repeatWhileIdle([this] { play(ROLE_ACTION_ALT_IDLE, true); });
}

void RoleArmature::waitAction() {
    static constexpr std::array kGestures{ROLE_ACTION_WAVE, ROLE_ACTION_LOOK_AROUND, ROLE_ACTION_TALK};
    hideDialog();
    repeatWhileIdle([this] { playOnceThenIdle(pickRandom(kGestures)); });
}

void RoleArmature::playRateStarAnimation() {
    hideDialog();
    playSound(SOUND_RATING_STARS);
    // Any count other than 3 or 2 shows one star, 0 included.
    const AniId id = rateStarCount == 3 ? ANI_THREE_STARS : rateStarCount == 2 ? ANI_TWO_STARS : ANI_ONE_STAR;
    Armature* stars = AniList::getInstance()->createPlaying(id);
    if (!stars) return;
    stars->setPosition(role->RateStarPos);
    addChild(stars);
    // After a second the particles take over and the stars remove themselves.
    stars->run(sequence(delay(1),
                        call([this] { addParticles("animation/effect_wancheng.plist", this, role->RateStarPos, 10); }),
                        removeSelf()));
}

// The bubble

void RoleArmature::showDialog(int) {
    if (!counted) {
        touchPanel->setScale(1); // A change of window may have stopped it in mid-squash.
        // Ends an earlier pulse; two loops would otherwise both set the scale.
        dialogImage->stopAllActions();
        dialogImage->setVisible(true);
        dialogImage->setBright(true);
        dialogImage->setTouchEnabled(true);
        // From 0 the bubble pops up to 1.05 and settles at 1. Later rounds start from 1, so they
        // only pulse, once every 6.95 seconds.
        dialogImage->setScale(0);
        dialogImage->run(
            repeatForever(sequence(scaleTo(0.8f, 1.05f), scaleTo(0.1f, 0.95f), scaleTo(0.05f, 1), delay(6))));
    }
    playOnceThenIdle(ROLE_ACTION_TALK);
}

void RoleArmature::hideDialog() {
    dialogImage->setVisible(false);
    dialogImage->setBright(false);
    dialogImage->setTouchEnabled(false);
}

void RoleArmature::showCheckoutDialog() {
    // Replaces the department's picture until `setModuleID` loads one again.
    itemImage->loadTexture("ui_lianxiangkuang_bag.png");
    itemImage->setScale(1);
    showDialog();
}

void RoleArmature::setTipsShown(bool shown) {
    tipsImage->setVisible(shown);
    // Touch follows visibility, as it does for the bubble.
    tipsImage->setTouchEnabled(shown);
}

} // namespace game
