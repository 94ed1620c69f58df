/*
 * Builds the title screen and leads from it to the game or to a mini-game. createUI stacks sky,
 * cover, logo, start animation and button layout, and wires the buttons. Start and the mini-game
 * button both act after a short wait, so they must not cross: onStart turns off the touch of
 * startPanel, and a waiting mini-game tap reads that as the sign that the title is leaving.
 */
#include "Classes/ui/HomeForm.h"

#include "Classes/ui/GameScene.h"

namespace game {
namespace {

constexpr Color kSky{89, 212, 255, 255};
enum ZOrder { kSkyZ = -1, kCoverZ = 1, kLogoZ = 2, kStartZ = 3, kButtonsZ = 4 };

} // namespace

bool HomeForm::init() {
    buildScreen();
    delayExecute(this, 0.5f, [] { ZanSDK::getInstance()->showOnLoadAd(); });
    return true;
}

void HomeForm::createUI() {
    SoundManage::getInstance()->playMusic(MUSIC_TITLE);
    addChild(make<ColorLayer>(kSky), kSkyZ);
    rootNode = addLayout("ui/UI_Home.csb", kButtonsZ);
    createButtons();
    createCover();

    addAppearing("skeleton/logo/logo.json", {winSize.width / 2, winSize.height - 110}, kLogoZ);
    startAnimation = addAppearing("skeleton/home/start.json", {winSize.width / 2, winSize.height * 0.4f}, kStartZ);
    startPanel = rootNode->find<Widget>("Panel_StartBtn");
    // The panel takes the tap for the animation, so it is laid where the animation stands.
    startPanel->setPosition(startAnimation->position());
    onRelease(startPanel, [this] { onStart(); });
    playSound(VOICE_GREETING);
}

void HomeForm::createButtons() {
    soundOnButton = rootNode->find<Widget>("Btn_SoundOn");
    soundOffButton = rootNode->find<Widget>("Btn_SoundOff");
    // The button shows the present state, so tapping the one for sound on switches the sound off.
    onTap(soundOnButton, [this] { onClickSoundOnCallback(); });
    onTap(soundOffButton, [this] { onClickSoundOffCallback(); });
    GTools::autoLayoutNode(soundOnButton, LAYOUT_TOP, LAYOUT_RIGHT);
    GTools::autoLayoutNode(soundOffButton, LAYOUT_TOP, LAYOUT_RIGHT);
    showSoundButton();

    onTap(rootNode->find<Widget>("Btn_Parent"), onClickToParenetsCallback);

    auto* miniGames = rootNode->find<Widget>("Img_MiniGame");
    miniGames->setPosition(miniGames->position() * Vec2{GAME_SCALE_X, GAME_SCALE_Y});
    onTap(miniGames, [this, miniGames] {
        delayEnableWidget(miniGames, kButtonRestSeconds);
        actAfterTap(this, kTapSeconds, [this] {
            // A start tapped on the way has the title on its way out: the game would replace it as soon as the child
            // came back, and take the mini-game's win away before it could be shown.
            if (!startPanel->isTouchEnabled()) return;
            // startMiniGame stops the music, so the title's tune is started again when the child
            // is back.
            playMiniGame(false, [] { SoundManage::getInstance()->playMusic(MUSIC_TITLE); });
        });
    });

    // The button itself stays hidden; it marks where the host may put an ad of its own.
    auto* moreGames = rootNode->find<Widget>("Btn_MoreGame");
    moreGames->setVisible(false);
    GTools::layoutRight(moreGames);
    moreGames->setPositionY(100);
    onTap(moreGames, [] {
        if (ZanSDK::getInstance()->haveDevAd()) ZanSDK::getInstance()->clickDevAd();
    });
    // The box is read last, once layoutRight and the height of 100 have settled where the button
    // stands.
    if (ZanSDK::getInstance()->canShowOptAD()) GTools::showOptAdWithRect(moreGames->worldBox());
}

// Picture and skeleton share one layer, so one scale stretches both and the moving parts stay in
// place on the picture.
void HomeForm::createCover() {
    auto* backgroundLayer = make<Layer>();
    const float scaledHeight = GAME_SCALE_X * kArtSize.height;
    backgroundLayer->setScale(
        {GAME_SCALE_X, winSize.height > scaledHeight ? winSize.height / scaledHeight : GAME_SCALE_X});
    addChild(backgroundLayer, kCoverZ);

    auto* background = make<Sprite>("imgs/bg/bg_home.jpg");
    background->setAnchor({});
    backgroundLayer->addChild(background);

    coverAnimation = make<Skeleton>("skeleton/home/fengmian.json");
    coverAnimation->playThenLoop("open", "xunhuan");
    // The cover's stretch is not the same across and up, and would make an oval of the round part.
    coverAnimation->find("round")->setScaleY(backgroundLayer->scale().x / backgroundLayer->scale().y);
    backgroundLayer->addChild(coverAnimation, 1);
}

// Plays the first clip once and then loops the second. The form's node tree keeps the skeleton;
// the returned pointer is only borrowed.
Skeleton* HomeForm::addAppearing(const std::string& file, Vec2 position, int z) {
    auto* animation = make<Skeleton>(file);
    animation->playThenLoop("chuxian", "xunhuan");
    animation->setPosition(position);
    addChild(animation, z);
    return animation;
}

void HomeForm::showSoundButton() {
    const bool on = SoundManage::getInstance()->isSoundOn();
    soundOnButton->setVisible(on);
    soundOffButton->setVisible(!on);
}

void HomeForm::onClickSoundOnCallback() {
    SoundManage::getInstance()->setSoundOn(false);
    showSoundButton();
}

void HomeForm::onClickSoundOffCallback() {
    SoundManage::getInstance()->setDefaultScene(SOUND_SCENE_TITLE);
    SoundManage::getInstance()->setSoundOn(true);
    showSoundButton();
}

// The game follows a second later, which leaves time for both animations. Until then neither start
// nor the mini-game button takes a tap, so the scene is replaced once.
void HomeForm::onStart() {
    playSound(SOUND_GAME_STARTS);
    startPanel->setTouchEnabled(false);
    rootNode->find<Widget>("Img_MiniGame")->setTouchEnabled(false);
    startAnimation->setAnimation("dianji", false);
    coverAnimation->setAnimation("open", false);
    delayExecute(this, 1, [] { Director::instance().replaceScene(GameScene::scene()); });
}

} // namespace game
