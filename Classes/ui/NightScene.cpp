/*
 * Plays the night as two sky clips in a row, with a lullaby in place of the music, and leaves for
 * a new game scene when the second clip ends.
 */
#include "Classes/ui/NightScene.h"

#include "Classes/Entity/SaveManage.h"
#include "Classes/ui/GameScene.h"

namespace game {

void NightSceneForm::createUI() {
    SoundManage::getInstance()->stopMusic();
    playSound(SOUND_LULLABY);

    Node* center = addLayout("ui/UI_Night.csb")->find("Img_Center");
    hideOwnPicture(center);
    GTools::layoutCenter(center);

    static constexpr auto kSecondHalf = "baizhuanhei";
    auto* sky = make<Skeleton>("skeleton/night/zhouyejiaoti.json");
    sky->setAnimation("heizhuanbai", false);
    sky->addAnimation(kSecondHalf, false);
    // The end of the first clip is reported here too, so without the name check the scene would
    // change halfway through the night.
    sky->setCompleteListener([](const std::string& clip) {
        if (clip == kSecondHalf) Director::instance().replaceScene(GameScene::scene(), kNightFadeSeconds);
    });
    GTools::layoutScale(sky);
    // The stretch is not the same across and up, and would make ovals of the round parts.
    for (const char* part : {"sky_round", "store_round"}) sky->find(part)->setScaleX(GAME_SCALE_Y / GAME_SCALE_X);
    addChild(sky);

    // Both texts are reset while the screen is built, so the next game scene, made only in the
    // listener above, starts after that.
    setSavedText(SAVE_ID_STRING_CHECKIN_TIME, "");
    setSavedText(SAVE_ID_STRING_CHECKOUT_TIME, "");
}

void NightSceneForm::onExit() {
    Form::onExit();
    ZanSDK::getInstance()->hideNativeAd();
}

} // namespace game
