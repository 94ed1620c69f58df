/*
 * Shows the celebration after a job: a title, a dancing figure and confetti, with room for a
 * native ad if there is one. The form's mode picks the figure and also helps decide, on closing,
 * whether a finished job is announced.
 */
#include "Classes/hall/CelebrateForm.h"

#include "Classes/Entity/Player.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/SplitBoard.h"
#include "Classes/ui/GameScene.h"

namespace game {
namespace {

struct Figure {
    const char* file;
    // Used only beside an ad; without one, every figure is raised by kRaise.
    float raiseWithNativeAd;
};
constexpr float kRaise = 50;
constexpr Figure kWaiter{"skeleton/success1/waiter/qingzhu05.json", 20};
constexpr Figure kCustomers[kRoleCount] = {{"skeleton/success1/role1/qingzhu01.json", 30},
                                           {"skeleton/success1/role2/qingzhu02.json", 10},
                                           {"skeleton/success1/role3/qingzhu03.json", 30},
                                           {"skeleton/success1/role4/qingzhu04.json", 0}};

enum ZOrder { kLightZ = -1, kBehindZ = 5, kInFrontZ = 10 };

Figure figureFor(FormMode mode) {
    const Role* role = mode == MODE_SELL ? Player::getInstance()->servedRole() : nullptr;
    // Falls back to the waiter outside sell mode, without a served role, or when the role's ID is
    // no index into kCustomers.
    return role && role->ID >= 0 && role->ID < kRoleCount ? kCustomers[role->ID] : kWaiter;
}

Skeleton* addSkeleton(Node* parent, const char* file, Vec2 position, int z) {
    auto* skeleton = make<Skeleton>(file);
    skeleton->setPosition(position);
    parent->addChild(skeleton, z);
    return skeleton;
}

} // namespace

void CelebrateForm::createUI() {
    // Asked once and passed on, so that the board, the figure's height and the delayed ad agree
    // even if the answer changes meanwhile.
    const bool withNativeAd = ZanSDK::getInstance()->hasNativeAdForPopUp();
    rootNode = addLayout("ui/UI_Celebrate.csb");
    auto* background = rootNode->find<Widget>("Img_Bg");
    GTools::layoutScale(background);
    background->setTouchEnabled(true);
    GTools::autoLayoutNode(rootNode->find("Img_Center"), LAYOUT_CENTER_X);

    const SplitBoard board(rootNode);
    if (withNativeAd) board.open();
    addTitleAndFigure(board, withNativeAd);
    onTap(board.closeButton, [this] { onClose(); });
    delayShowNode(board.closeButton, 1, FORM_SHOW_SPEED_NORMAL, false);
    addConfetti();

    // Captures the board by value because the local one is gone when the delay ends.
    delayExecute(this, 0.5f, [board, withNativeAd] {
        if (withNativeAd) board.showNativeAd();
        playSound(SOUND_CELEBRATION);
    });
}

void CelebrateForm::addTitleAndFigure(const SplitBoard& board, bool withNativeAd) {
    hideOwnPicture(board.title);
    Node* light = board.upper->find("Img_Title_Light");
    light->setZOrder(kLightZ);
    light->setOpacity(0);
    light->run(fadeIn(2));
    // Runs beside the fade rather than after it, so the light already turns while it appears.
    light->run(repeatForever(rotateBy(5, 360)));

    addSkeleton(board.title, "skeleton/success1/qingzhu/qingzhu.json", board.titleCenter(), kInFrontZ)
        ->setAnimation("animation", false);
    const Figure figure = figureFor(mode);
    // The customer with role ID 1 is raised by 10 beside an ad and by 50 without one.
    const Vec2 raise{0, withNativeAd ? figure.raiseWithNativeAd : kRaise};
    addSkeleton(board.title, figure.file, board.titleCenter() + raise, kBehindZ)->setAnimation("animation", false);
}

void CelebrateForm::addConfetti() {
    constexpr auto kPopper = "skeleton/success2/qingzhu2.json";
    addSkeleton(this, kPopper, {}, kInFrontZ)->playThenLoop("animation", "animation3");
    addSkeleton(this, kPopper, {winSize.width, 0}, kBehindZ)->playThenLoop("animation2", "animation4");
    addParticleOnNode("animation/effect_sahua.plist", this, {winSize.width / 2, winSize.height}, kInFrontZ);
}

void CelebrateForm::onClose() {
    GameScene::running()->showWinForm(WINDOW_ID_HALL);
    // Tidying a department while the shop is open is play, not a job.
    const bool wasAJob = mode == MODE_SELL || findForm<HallForm>(WINDOW_ID_HALL)->getGameStatus() == STATUS_PREPARING;
    if (wasAJob) notifications::post(ENotify_FinishJob);
}

void CelebrateForm::onExit() {
    Form::onExit();
    // Placed here and not in onClose, so the ad goes whichever way the form leaves the scene.
    ZanSDK::getInstance()->hideNativeAd();
}

} // namespace game
