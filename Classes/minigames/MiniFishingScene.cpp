/*
 * Swings a rope under a boat and sends its hook out on a tap while waves of fish cross the window.
 * The hook is a child of the rope, and its x position is the rope's length: actions move the hook,
 * then tick stretches the rope to match and looks for a touched fish. A catch leaves nodeList, is
 * reeled in and passes through land to payFor, which gives coins or changes the time. From the tap
 * until resumeSwing the state is Busy and the swing is paused.
 */
#include "Classes/minigames/MiniFishingScene.h"

namespace minigames {
namespace {

enum ZOrder { kLandedFishZ = 5, kRopeZ = 10, kFishZ = 11 };
// Tags by which followHook tells a cast, which it may cut short, from a reel already under way.
enum HookAction { kCasting = 1000, kReeling = 1001 };

constexpr float kSecondsPerWave = 2;
constexpr float kRopeThickness = 2;
constexpr float kSwingSeconds = 2.5f;
constexpr float kFullReelSeconds = 5;
constexpr float kRewardHiddenSeconds = 0.2f;

constexpr Vec2 ropeEnd(float length) { return {length, kRopeThickness / 2}; }

} // namespace

void MiniFishingScene::preLoadResource() {
    constexpr int kAllFrames = 99;
    PictureCache::instance().addSheet(kFishingSheet);
    MiniGTools::addAnimation("fish_ani_zengyi_", kBonusAnimation, kAllFrames);
    MiniGTools::addAnimation("fish_ani_jianyi_", kPenaltyAnimation, kAllFrames);
}

bool MiniFishingScene::init() {
    createUI();
    return true;
}

void MiniFishingScene::createUI() {
    constexpr float kPauseButtonInset = 33, kSkyBehindWaves = 40;
    gamePanel = addLayout("Minigames/Mini_Game_Fishing.json");
    setUpTopBar(winSize.width - kPauseButtonInset);

    Node* sea = gamePanel->find("Image_Sea");
    Node* sky = gamePanel->find("Image_Sky");
    stretchAcross(sea);
    stretchAcross(sky);
    sky->setScaleY((winSize.height - sea->contentSize().height + kSkyBehindWaves) / sky->contentSize().height);
    sky->setPositionY(winSize.height);

    gamePanel->find("Img_Boat")->setPositionX(winSize.width / 2);
    // Both points are read once, after the boat is centred, and would not follow a later move of
    // the boat.
    ropeAnchor = MiniGTools::toWorldPoint(gamePanel->find("Img_Boat_Dot1"));
    catchPoint = MiniGTools::toWorldPoint(gamePanel->find("Img_Boat_Dot2"));

    auto* bubbles = make<ParticleSystem>("Minigames/Fishing/effect_diaoyu_paopao.plist");
    bubbles->setPosition({winSize.width / 2, 0});
    gamePanel->addChild(bubbles, kRopeZ);
    createRope();
    scheduler().schedule("tick", 0, [this] { tick(); });
    startGame();
}

void MiniFishingScene::createRope() {
    constexpr float kStraightDown = 90, kSwing = 45;
    rope = make<Sprite>("Minigames/Fishing/fishrope.png");
    rope->setContentSize({kShortestRope, kRopeThickness});
    // Anchored at its left end, the rope turns about ropeAnchor and grows away from it.
    rope->setAnchor({0, 0.5f});
    rope->setPosition(ropeAnchor);
    rope->setColor(kBlack);
    rope->setRotation(kStraightDown);
    // The first leg turns from 90 to 135 degrees; after that each leg covers the 90 degrees
    // between 135 and 45 in the same 2.5 seconds.
    rope->run(repeatForever(
        sequence(rotateTo(kSwingSeconds, kStraightDown + kSwing), rotateTo(kSwingSeconds, kStraightDown - kSwing))));
    gamePanel->addChild(rope, kRopeZ);

    hook = make<Sprite>("fishing_ani_hook.png");
    hook->setAnchor({0.5f, 1});
    hook->setRotation(-kStraightDown);
    hook->setPosition(ropeEnd(kShortestRope));
    rope->addChild(hook);
}

void MiniFishingScene::startGame() {
    refresh();
    runCountdown(EFFECT_FISHBG, [this] { setGameState(GameState::Ready); });
    startClock(kSecondsPerWave, [this] { createWaveFish(); });
}

void MiniFishingScene::restartGame() {
    MiniBaseLayer::restartGame();
    showScene(createScene());
}

void MiniFishingScene::pauseMiniGame() {
    MiniBaseLayer::pauseMiniGame();
    rope->setPaused(true);
    hook->setPaused(true);
}

void MiniFishingScene::resumeMiniGame() {
    MiniBaseLayer::resumeMiniGame();
    hook->setPaused(false);
    // The rope must keep its angle during a cast or a reel, so it swings on only if the hook is at
    // rest.
    rope->setPaused(hook->hasActions());
}

void MiniFishingScene::createWaveFish() {
    // Counts 3, 6, 9 and so on bring two or three fish; 0 is ruled out because 0 % 3 is 0 as well.
    const bool isShoal = waveCount > 0 && waveCount % 3 == 0;
    const int count = isShoal ? 2 + roll(2) : 1;
    for (int i = 0; i < count; ++i) launchFish(i == 0);
    ++waveCount;
}

void MiniFishingScene::launchFish(bool isFirstOfWave) {
    const FishLevelData& kind = Fish::drawKind();
    Fish* fish = Fish::create(kind.frame, kind.id);
    if (!fish) return;
    gamePanel->addChild(fish, kFishZ);
    fish->addAura();

    const Size size = fish->contentSize();
    const float y = heights.next(size.height);
    fish->setDirection(roll(10) > 4 ? FISH_SWIMS_RIGHT : FISH_SWIMS_LEFT);
    const float heading = fish->getDirection() == FISH_SWIMS_RIGHT ? 1 : -1;
    // Signed by direction. In a window of 960, a fish 100 wide that swims right starts at (960 -
    // 1060) / 2 = -50 and ends at 1010; one that swims left does the reverse.
    const float way = (winSize.width + size.width) * heading;
    fish->setScaleX(-heading);
    fish->setPosition({(winSize.width - way) / 2, y});

    const float wait = isFirstOfWave ? 0 : rollFrom(10, 30) / 100;
    fish->run(sequence(delay(wait), moveBy(kind.swimSeconds, {way, 0}), call([fish] { onFishFinishAction(fish); })));
    nodeList.emplace_back(fish);
}

// Only marks and hides the fish; tick takes it out of nodeList.
void MiniFishingScene::onFishFinishAction(Fish* fish) {
    fish->setIsFinishMove(true);
    fish->setVisible(false);
}

bool MiniFishingScene::onTouchBegan(const Touch&) {
    if (getGameState() != GameState::Ready) return false;
    rope->setPaused(true);
    setGameState(GameState::Busy);
    hook->run(sequence(moveTo(kCastSeconds, ropeEnd(kLongestRope)), moveTo(kCastSeconds, ropeEnd(kShortestRope)),
                       call([this] { resumeSwing(); })),
              kCasting);
    return true;
}

Rect MiniFishingScene::hookBox(float ropeLength) const {
    const float side = hook->contentSize().height;
    const float angle = rope->rotation() * kRadiansPerDegree;
    // Rotation runs clockwise while y grows upwards, hence the minus. At 90 degrees, a rope of 100
    // and a hook 40 high put the centre 100 + 20 = 120 straight below ropeAnchor.
    return squareAround(ropeAnchor + Vec2{std::cos(angle), -std::sin(angle)} * (ropeLength + side / 2), side);
}

void MiniFishingScene::tick() {
    // Done before followHook, which takes the rope's width as its present length.
    rope->setContentSize({hook->position().x, kRopeThickness});
    if (getGameState() == GameState::Busy) followHook();
    // Walks backwards by index because removePoolFish shortens the list on the way.
    for (auto i = std::ssize(nodeList); i-- > 0;) {
        if (auto* fish = static_cast<Fish*>(nodeList[i].get()); fish->getIsFinishMove()) removePoolFish(fish);
    }
}

void MiniFishingScene::followHook() {
    const Rect box = hookBox(rope->contentSize().width);
    const Vec2 tip = box.center();
    const bool isOutside = tip.x <= 0 || tip.y < 0 || tip.x >= winSize.width;
    // The reel has another tag, so a hook that is still outside does not start it afresh at each
    // tick. A returning hook can still catch a fish below.
    if (isOutside && hook->hasAction(kCasting)) reelIn(1, [this] { resumeSwing(); });
    // The catch hangs on the hook as its child, which limits a trip to one fish.
    if (!hook->children().empty()) return;

    const auto touched = std::find_if(nodeList.rbegin(), nodeList.rend(), [&](const Node* fish) {
        return box.intersects(squareAround(fish->position(), fish->contentSize().height));
    });
    if (touched == nodeList.rend()) return;
    auto* fish = static_cast<Fish*>(touched->get());
    // Taken off the list first, so that tick can no longer remove it while it is being reeled in.
    removePoolFish(fish);
    fish->hangOn(hook);
    reelIn(fish->data().reelFactor, [this, fish] { land(fish); });
}

void MiniFishingScene::reelIn(float factor, Callback then) {
    // The share of the longest reel still to go: at 450 it is (450 - 100) / 700 = 0.5, so a factor
    // of 2 takes 2 * 5 * 0.5 = 5 seconds.
    const float shareOut = (rope->contentSize().width - kShortestRope) / (kLongestRope - kShortestRope);
    // This also drops the closing callback of the old sequence, so only `then` ends the trip.
    hook->stopAllActions();
    hook->run(sequence(moveTo(factor * kFullReelSeconds * shareOut, ropeEnd(kShortestRope)), call(std::move(then))),
              kReeling);
    stopReelSound();
    reelSound = MiniGTools::playEffect(EFFECT_ROPE, true);
}

void MiniFishingScene::land(Fish* fish) {
    // The world position has to be read while the fish still hangs on the hook; payFor starts the
    // reward from it.
    fish->setPosition(fish->worldPosition());
    addChild(fish, kLandedFishZ);
    payFor(fish->data(), fish->position());
    fish->run(sequence(spawn(jumpTo(1, catchPoint, 200), scaleTo(1, 0), rotateBy(1, 360)),
                       call([fish] { removeFish(fish); })));
    resumeSwing();
}

void MiniFishingScene::payFor(const FishLevelData& kind, Vec2 position) {
    const int value = kind.value;
    const auto showing = [&](const char* five, const char* ten) {
        return TimeFlight{position, value == 5 ? five : ten, kCentered, kRewardHiddenSeconds};
    };
    switch (kind.kind) {
    case CatchKind::GivesTime:
        return flyTime(showing("fish_add_5s.png", "fish_add_10s.png"), [this, value] { onAddTimeCallback(value); });
    case CatchKind::CostsTime:
        flashDamage();
        return flyTime(showing("fish_sub_5s.png", "fish_sub_10s.png"), [this, value] { onSubTimeCallback(value); });
    case CatchKind::Coins: MiniGTools::playEffect(EFFECT_COIN2); return flyCoins(position, value, kRewardHiddenSeconds);
    }
}

void MiniFishingScene::flashDamage() {
    auto* flash = make<Sprite>("fish_attack_effect.png");
    flash->setPosition(winSize.center());
    stretchOverWindow(flash);
    flash->run(sequence(repeat(3, sequence(fadeOut(0.1f), fadeIn(0.1f))), removeSelf()));
    addChild(flash, kOverlayZ);
    MiniGTools::playEffect(EFFECT_DAMAGE);
}

void MiniFishingScene::resumeSwing() {
    // Trips end here with or without a catch; otherwise the rope would stay still and further taps
    // would be refused.
    rope->setPaused(false);
    setGameState(GameState::Ready);
    stopReelSound();
}

void MiniFishingScene::stopReelSound() {
    // A cast that comes back by itself never starts the sound, so there may be no handle.
    if (reelSound) MiniGTools::stopEffect(*reelSound);
    reelSound.reset();
}

} // namespace minigames
