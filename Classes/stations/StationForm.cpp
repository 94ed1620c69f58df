/*
 * Carries a station from entry to result. A subclass loads its screen, places the hero and calls
 * showGuide to restart the idle countdown that leads to onScheduleGuide. showResultLayer sets
 * finished, after which showGuide starts no further countdown, and opens the next window after a
 * short cheer.
 */
#include "Classes/stations/StationForm.h"

#include "Classes/Entity/Player.h"
#include "Classes/ui/GameScene.h"

namespace game {
namespace {

constexpr auto kWaiterCheer = "animation";
constexpr auto kWaiterIdle = "animation2";
constexpr float kEntryDistance = 200;
constexpr float kSecondsUntilHint = 3;
constexpr float kResultSeconds = 2;
constexpr int kResultZ = 101;

} // namespace

void StationForm::onEnter() {
    // A screen that is already built takes the normal path, even if the customer has gone since.
    if (rootNode || !servesCustomer() || Player::getInstance()->customer) return Form::onEnter();
    logNotice("Window %d was opened without a customer; going back to the hall.", getWindowID());
    Layer::onEnter(); // NOLINT(bugprone-parent-virtual-call): Form would build the screen.
    run(call([] { GameScene::running()->showWinForm(WINDOW_ID_HALL); }));
}

void StationForm::loadScreen(const std::string& layout, LayoutCode backgroundFit) {
    rootNode = addLayout(layout);
    GTools::autoLayoutNode(widget("Img_Bg"), backgroundFit);
}

Node* StationForm::takeTemplates() {
    // The member takes its reference before the node leaves its parent, which may hold the last
    // other one.
    templates = widget("Panel_Config");
    templates->removeFromParent();
    return templates;
}

Node* StationForm::addHero(Node* panel, const Node* dot) {
    Node* hero = nullptr;
    if (servesCustomer()) {
        hero = customer = RoleArmature::create(Player::getInstance()->servedRole(), 1);
        customer->ready();
        customer->setScale({-2, 2});
    } else {
        hero = waiter = make<Skeleton>("skeleton/waiter/fuwuyuan.json");
        waiter->playThenLoop(kWaiterCheer, kWaiterIdle);
        waiter->setScale(0.8f);
    }
    hero->setPosition(dot->position());
    rememberHome(hero);
    panel->addChild(hero, -1);
    return hero;
}

void StationForm::enterFromLeft(Node* hero) { slideIn(hero, hero->position().x - kEntryDistance, 0.1f); }

void StationForm::slideIn(Node* node, float startX, float wait) {
    // The home is recorded before the node is shifted, so the slide ends where the node stood.
    rememberHome(node);
    node->setPositionX(startX);
    node->run(sequence(delay(wait), moveTo(0.5f, homeOf(node))));
}

void StationForm::showGuide() {
    // Cancelling first restarts the countdown, so repeated calls do not pile up hints.
    cancelGuide();
    if (!finished) UIGuideForm::whenIdle(this, kSecondsUntilHint, [this] { onScheduleGuide(); });
}

void StationForm::cancelGuide() {
    // A station that passed kSlidingFinger and kTappingHand has the value 6, so its indicator is
    // left alone.
    if (usedHints & kSlidingFinger) hints().hideTrack();
    if (usedHints & kIndicator) hints().hideIndicator();
    if (usedHints & kTappingHand) hints().hideClick();
    scheduler().unscheduleAll();
}

void StationForm::pointAbove(const Node* node) {
    // Half the height reaches the top edge when the node's position is its center: 40 up for a
    // height of 80.
    hints().showIndicator(node->worldPosition() + Vec2{0, node->contentSize().height / 2});
}

void StationForm::showResultLayer() {
    if (std::exchange(finished, true)) return;
    cancelGuide();
    if (customer) customer->acceptOrder();
    if (waiter) waiter->playThenLoop(kWaiterCheer, kWaiterIdle);
    playSound(customer ? customer->role->ThanksSoundID : VOICE_CHEER);
    addParticleOnNode("animation/effect_wancheng_quanbu.plist", this, winSize.center(), kEffectZ);
    playSound(SOUND_TASK_DONE);

    Layout* blocker = Layout::backdrop();
    addChild(blocker, kResultZ);
    blocker->run(sequence(delay(kResultSeconds), call([this] { GameScene::running()->showWinForm(nextWindow()); })));
}

} // namespace game
