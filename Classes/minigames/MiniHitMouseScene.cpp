/*
 * Runs a timed game in which mice cross four lanes and a tap strikes one lane. init makes the
 * hammer before createUI measures the field and places it; the countdown then starts the clock and
 * the waves. A mouse either finishes its route, which takes seconds from the clock, or is stopped
 * by knockOut, which pays coins. Placing the mice and testing the strikes both go through
 * strikeArea, so they share one set of lanes.
 */
#include "Classes/minigames/MiniHitMouseScene.h"

namespace minigames {
namespace {

constexpr const char* kArmature = "HitMouseAni";
enum HammerClip : std::size_t { kHammerStrikes = 0, kHammerRests = 1 };
enum ZOrder { kMouseZ = 3, kHammerZ = 8, kParticlesZ = 9 };

/// By `MOUSE`.
constexpr struct {
    std::size_t runClip;
    std::size_t dizzyClip;
    // Time for the straight way; a lane changer takes longer, as its vertical leg comes on top.
    float runSeconds;
    int coins;
    int escapeSeconds;
    const char* escapeText;
} kMice[] = {
    {6, 7, 6, 1, 2, "ani_suzi_2s.png"},
    {2, 3, 3, 2, 5, "ani_suzi_5s.png"},
    {4, 5, 1.5f, 3, 10, "ani_suzi_10s.png"},
};

constexpr EFFECT_MUSIC kMissSounds[MiniHitMouseScene::kLanes] = {EFFECT_HIT1, EFFECT_HIT2, EFFECT_HIT3, EFFECT_HIT4};
constexpr const char* kHitParticles[] = {"Minigames/HitMouse/effect_dalaoshu_bao_add.plist",
                                         "Minigames/HitMouse/effect_dalaoshu_star.plist"};

constexpr float kSecondsPerWave = 4;
constexpr int kPlainWaves = 4;
constexpr float kStartX = -100;
// Added to the field's width to give the whole way: from x -100 a mouse ends 50 beyond the field.
constexpr float kRunBeyondField = 150;

} // namespace

Mouse* Mouse::create(const std::string& name, MOUSE kind) {
    auto* mouse = Armature::create<Mouse>(name);
    if (mouse) mouse->setMouse(kind);
    return mouse;
}

void Mouse::playRunAnimation() { playWithIndex(kMice[kind].runClip); }

void Mouse::playDieAnimation() { playWithIndex(kMice[kind].dizzyClip); }

// The constructor calls this ahead of init, which needs the armature file to create the hammer.
void MiniHitMouseScene::preLoadResource() {
    PictureCache::instance().addSheet(kHitMouseSheet);
    Armature::addFile(kHitMouseArmatureFile);
}

bool MiniHitMouseScene::init() {
    hammer = Armature::create(kArmature);
    if (!hammer) {
        logError("%s: no armature \"%s\"", kHitMouseArmatureFile, kArmature);
        return false;
    }
    createUI();
    return true;
}

void MiniHitMouseScene::createUI() {
    gamePanel = addLayout("Minigames/Mini_Game_HitMouse.json");
    setUpTopBar();
    for (const char* name : {"Image_Bg", "Image_House", "Image_Line", "Image_Line_Shadown"}) {
        stretchUp(gamePanel->find(name));
    }
    fieldWidth = gamePanel->find("Image_Bg")->contentSize().width;
    Node* house = gamePanel->find("Image_House");
    // The house fills what the field leaves: 338 when the window is 1138 wide and the field 800.
    house->setScaleX((winSize.width - fieldWidth) / house->contentSize().width);
    Node* board = gamePanel->find("Image_Board");
    // Centred because strikeArea counts the lanes around the middle of the window.
    board->setPositionY(winSize.height / 2);
    laneHeight = board->contentSize().height / kLanes;

    // As large as the lanes, which keep their size, and under the top bar, so that it never hides the score.
    hammer->setPosition({fieldWidth + 10, winSize.height / 2});
    hammer->playWithIndex(kHammerRests);
    gamePanel->addChild(hammer, kHammerZ);
    startGame();
}

void MiniHitMouseScene::startGame() {
    refresh();
    runCountdown(EFFECT_MOUSEBG, [this] {
        startClock(kSecondsPerWave, [this] { createMouseWave(); });
        createMouseWave();
    });
}

void MiniHitMouseScene::restartGame() {
    MiniBaseLayer::restartGame();
    showScene(createScene());
}

// In a window 640 high with lanes of 150, the lowest starts at (640 - 600) / 2 = 20, so lane 2
// spans 320 to 470.
Rect MiniHitMouseScene::strikeArea(int lane) const {
    constexpr float kLeft = 650, kWidth = 100;
    const float lowestBound = (winSize.height - kLanes * laneHeight) / 2;
    return {{kLeft, lowestBound + static_cast<float>(lane) * laneHeight}, {kWidth, laneHeight}};
}

void MiniHitMouseScene::createMouseWave() {
    // Waves 4, 8, 12 and so on have an even chance of a second mouse.
    const bool mayBePair = waveCount > 0 && waveCount % 4 == 0;
    const int count = mayBePair ? 1 + roll(2) : 1;
    std::array<bool, kLanes> usedLanes{};
    for (int i = 0; i < count; ++i) {
        Mouse* mouse = Mouse::create(kArmature, drawKind());
        mouse->playRunAnimation();
        logDebug("mouse.x=%f,.y=%f,.w=%f,.h=%f", mouse->position().x, mouse->position().y, mouse->contentSize().width,
                 mouse->contentSize().height);

        // exchange marks the lane and tells whether it was taken; two mice at most share four
        // lanes, so a free one remains.
        int lane = roll(kLanes);
        while (std::exchange(usedLanes[lane], true)) lane = roll(kLanes);
        mouse->setPosition({kStartX, laneCenter(lane)});
        // The second mouse of a pair starts 0.20 to 1.19 seconds after the first.
        const float wait = i == 0 ? 0 : rollFrom(20, 100) / 100;
        mouse->run(sequence(delay(wait), routeFor(mouse->getMouse(), lane),
                            call([this, mouse] { onMouseFinishAction(mouse); })));
        gamePanel->addChild(mouse, kMouseZ);
        nodeList.emplace_back(mouse);
    }
    ++waveCount;
}

// Waves 0 to 3 are all plain; later, 50 rolls in 100 are plain, 30 change lanes and 20 are fast.
MOUSE MiniHitMouseScene::drawKind() const {
    const int share = roll(100);
    if (share < 50 || waveCount < kPlainWaves) return MOUSE_PLAIN;
    return share < 80 ? MOUSE_LANE_CHANGER : MOUSE_FAST;
}

ActionPtr MiniHitMouseScene::routeFor(MOUSE kind, int lane) const {
    const float way = fieldWidth + kRunBeyondField;
    // Time follows length, so the speed stays the same around the turns. With a way of 950, a lane
    // changer climbs 150 in 150 / 950 * 3, about 0.47 seconds.
    const auto leg = [&](Vec2 offset) { return moveBy(offset.length() / way * kMice[kind].runSeconds, offset); };
    if (kind != MOUSE_LANE_CHANGER) return leg({way, 0});

    const float untilTurn = rollFrom(fieldWidth / 2, static_cast<int>(fieldWidth / 4));
    // The outer lanes have one neighbour, so only the inner ones toss for the direction.
    const bool goesUp = lane == 0 || (lane != kLanes - 1 && roll(2) == 1);
    return sequence(leg({untilTurn, 0}), leg({0, goesUp ? laneHeight : -laneHeight}), leg({way - untilTurn, 0}));
}

void MiniHitMouseScene::onMouseFinishAction(Mouse* mouse) {
    const auto& kind = kMice[mouse->getMouse()];
    MiniGTools::playEffect(EFFECT_ESCAPE);
    flyTime({mouse->position(), kind.escapeText, {0.5f, 1}},
            [this, seconds = kind.escapeSeconds] { onSubTimeCallback(seconds); });
    removeMouse(mouse);
}

bool MiniHitMouseScene::onTouchBegan(const Touch& touch) {
    const float lanesBelow = (touch.location.y - strikeArea(0).bottom()) / laneHeight;
    // Tested before the cast, which would turn -0.5 into lane 0. A touch on the upper edge gives
    // exactly 4, which min brings back to lane 3.
    if (lanesBelow < 0 || lanesBelow > kLanes) return true;
    currentLane = std::min(static_cast<int>(lanesBelow), kLanes - 1);
    hammer->setPositionY(laneCenter(*currentLane));
    hitCheck();
    return true;
}

void MiniHitMouseScene::hitCheck() {
    hammer->playWithIndex(kHammerStrikes);
    if (!currentLane) return;
    std::vector<Mouse*> newestFirst = pieces<Mouse>();
    std::ranges::reverse(newestFirst);
    for (Mouse* mouse : newestFirst) {
        // A mouse already hit stays in the list while it is dizzy and must not pay twice.
        if (mouse->getState() != MOUSESTATE_RUNNING) continue;
        if (mouse->collisionRect().intersects(strikeArea(*currentLane))) {
            knockOut(mouse);
        } else {
            MiniGTools::playEffect(kMissSounds[*currentLane]);
        }
    }
}

void MiniHitMouseScene::knockOut(Mouse* mouse) {
    // Otherwise the route's last call would still count the mouse as escaped and remove it.
    mouse->stopAllActions();
    mouse->setState(MOUSESTATE_HIT);
    mouse->playDieAnimation();
    mouse->setCompleteListener([this, mouse](const std::string&) { movementCallback(mouse); });
    MiniGTools::playEffect(EFFECT_HITMOUSE);
    for (const char* file : kHitParticles) {
        auto* particles = make<ParticleSystem>(file);
        particles->setPosition(mouse->position());
        particles->setRemovedWhenFinished(true);
        addChild(particles, kParticlesZ);
    }
    MiniGTools::playEffect(EFFECT_COIN2);
    flyCoins(mouse->position(), kMice[mouse->getMouse()].coins);
}

} // namespace minigames
