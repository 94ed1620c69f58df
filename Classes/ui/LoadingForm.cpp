/*
 * Moves the bar on two loading screens and then opens what comes next. LoadingForm counts timer
 * ticks and replaces its scene with the title; GameSceneLoadingForm uses an animated marker as its
 * clock, copies the marker's place to the bar and ends by calling finishLoading on the running
 * game scene.
 */
#include "Classes/ui/LoadingForm.h"

#include "Classes/ui/GameScene.h"
#include "Classes/ui/HomeForm.h"

namespace game {
namespace {

constexpr auto kTickKey = "tick";
constexpr unsigned kTicksToFill = 10;
constexpr float kSecondsBetweenWindows = 4;

} // namespace

void LoadingBarForm::createUI() {
    PictureCache::instance().addSheet("imgs/loading/ui_loading.plist");
    Layout* root = addLayout("ui/UI_Loading.csb", 1);
    // Both screens, the one at start-up too, centre the logo rather than multiply the layout's positions by the
    // stretch: the bar lies on the logo, and a stretched offset would move it off.
    GTools::layoutScale(root->find("Img_Bg"));
    logo = root->find("Img_Logo_Shadow");
    GTools::layoutCenter(logo);
    slider = logo->find<Slider>("Slider_Loading");
    marker = slider->find("Img_Current_Percent");
}

void LoadingForm::createUI() {
    LoadingBarForm::createUI();
    updateLoadingBar();
    scheduler().schedule(kTickKey, 0.1f, [this] { loadResouceSchedule(); });
}

void LoadingForm::loadResouceSchedule() {
    // Tick 3 gives 3 / 10, or 30 percent. Tick 10 fills the bar and tick 11 leaves, so the full
    // bar is seen for one tick.
    progress = std::min(static_cast<float>(++tickCount) / kTicksToFill, 1.f);
    updateLoadingBar();
    if (tickCount <= kTicksToFill) return;
    scheduler().unschedule(kTickKey);
    goHome();
}

void LoadingForm::updateLoadingBar() {
    slider->setPercent(static_cast<int>(std::lround(progress * 100)));
    marker->setPositionX(progress * slider->contentSize().width);
}

void LoadingForm::goHome() { Director::instance().replaceScene(HomeForm::scene()); }

void GameSceneLoadingForm::createUI() {
    LoadingBarForm::createUI();
    scheduler().schedule(kTickKey, 0, [this] { updateLoadingBar(); });
    marker->run(sequence(moveBy(kSecondsBetweenWindows, {slider->contentSize().width, 0}), call(finishLoadAction)));

    if (!ZanSDK::getInstance()->haveNativeAd()) return;
    ZanSDK::getInstance()->showNativeAdForLoading();
    // The bar is a child of the logo, so both shrink and move down together to leave room for the
    // ad.
    logo->setScale(0.5f);
    logo->setPositionY(winSize.height / 4);
}

void GameSceneLoadingForm::updateLoadingBar() {
    const float width = slider->contentSize().width;
    // A marker at 150 on a bar 600 wide gives 25 percent; the test keeps a bar without width from
    // dividing by zero.
    if (width > 0) slider->setPercent(static_cast<int>(marker->position().x / width * 100));
}

void GameSceneLoadingForm::finishLoadAction() {
    ZanSDK::getInstance()->hideNativeAd();
    // finishLoading takes this form out of the scene, so nothing may follow that needs it.
    if (GameScene* scene = GameScene::running()) scene->finishLoading();
}

} // namespace game
