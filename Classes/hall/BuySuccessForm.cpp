/*
 * Covers the screen with a dark layer that holds the reward picture, a turning light and
 * particles, and closes when that layer is tapped.
 */
#include "Classes/hall/BuySuccessForm.h"

namespace game {

BuySuccessForm::BuySuccessForm(std::string picture, PictureKind, float scale, TapCallback callback, int number)
    : Form(WINDOW_ID_BUY_SUCCESS), number(number), imagePath(std::move(picture)), imageScale(scale),
      callback(std::move(callback)) {
    delayExecute(this, 0.1f, [] { ZanSDK::getInstance()->hideNativeAd(); });
}

void BuySuccessForm::createUI() {
    Layout* darkLayer = Layout::backdrop({0, 0, 0, 150});
    addChild(darkLayer);
    onRelease(darkLayer, [this] {
        // Runs before the removal, so the callback still gets a pop-up that is in place. An empty
        // callback is allowed.
        if (callback) callback(this);
        removeFromParent();
    });

    auto* light = make<ImageView>("imgs/common/ani_common_light.png");
    light->setPosition(winSize.center());
    light->run(repeatForever(rotateBy(2, 360)));
    darkLayer->addChild(light);
    addParticleOnWidget("animation/effect_jiesuo.plist", darkLayer);
    addParticleOnWidget(kSparkleParticles, darkLayer);

    rewardImage = make<ImageView>(imagePath);
    rewardImage->setPosition(winSize.center());
    rewardImage->setScale(imageScale);
    darkLayer->addChild(rewardImage, 1);

    if (number >= 1) addRisingNumber();
    playSound(SOUND_REWARD);
}

void BuySuccessForm::addRisingNumber() {
    constexpr Color kYellow{255, 255, 0};
    auto* text = make<Text>(TextStyle{.font = "fonts/ERASBD.TTF", .size = 50, .color = kYellow, .outlineWidth = 1});
    text->setString(format("+%d", number));
    // Uses the unscaled height: a picture 200 high starts the text 100 below the centre, and it
    // ends 100 above after 1.5 seconds.
    text->setPosition(winSize.center() - Vec2{0, rewardImage->contentSize().height / 2});
    text->run(sequence(moveBy(1.5f, {0, 200}), removeSelf()));
    addChild(text, kEffectZ - 1);
}

} // namespace game
