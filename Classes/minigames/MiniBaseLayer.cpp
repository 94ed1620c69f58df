/*
 * Runs what surrounds a mini game: the top bar, pausing, the countdown and the flights of coins
 * and seconds. A coin raises the score when its star arrives, not when it is sent off. The game
 * state says whether play goes on and is final once it is Over, while panelState tells the back
 * key which panel it answers to. Pausing silences the shared audio, so both resuming and leaving
 * have to bring the saved volumes back.
 */
#include "Classes/minigames/MiniBaseLayer.h"

#include "Classes/minigames/MiniGame.h"

namespace minigames {
namespace {

constexpr float kSecondsPerCount = 0.6f;
constexpr struct {
    const char* picture;
    EFFECT_MUSIC sound;
} kCountdown[] = {{"Minigames/Common/countdown_03.png", EFFECT_321},
                  {"Minigames/Common/countdown_02.png", EFFECT_321},
                  {"Minigames/Common/countdown_01.png", EFFECT_321},
                  {"Minigames/Common/countdown_go.png", EFFECT_GO}};

Sprite* makeFlyer(const char* picture, Vec2 position, float hiddenSeconds) {
    auto* flyer = make<Sprite>(picture);
    flyer->setPosition(position);
    // A flyer with a wait stays invisible until the show() in its sequence.
    flyer->setVisible(hiddenSeconds == 0);
    return flyer;
}

/// A hop to somewhere below, a rest, and the flight to a label of the top bar.
ActionPtr hopAndFly(float sideways, const Node* label, Callback onArrival) {
    const float drop = rollFrom(-130, 60);
    const float height = rollFrom(70, 60);
    // The label's place is worked out now, when the sequence is built, and not when the flight
    // begins.
    return sequence(jumpBy(0.3f, {sideways, drop}, height), delay(0.3f),
                    spawn(moveTo(0.5f, MiniGTools::toWorldPoint(label)), scaleTo(0.5f, 0.2f)),
                    call(std::move(onArrival)), removeSelf());
}

} // namespace

// Needs gamePanel, and must run before refresh() or flyCoins(), which use the coin label found
// here.
void MiniBaseLayer::setUpTopBar(std::optional<float> pauseButtonX) {
    keepAtTop(gamePanel->find("Panel_Top"));
    stretchAcross(gamePanel->find("Img_Bar_Bg"));
    auto* pauseButton = gamePanel->find<Widget>("Button_Pause");
    pauseButtonX ? pauseButton->setPositionX(*pauseButtonX) : keepAtRight(pauseButton);
    onClick(pauseButton, [this] { showPausePanel(); });
    // Taken after the pause button has got its final place, since the pause panel puts its close
    // button there.
    closeButtonPosition = MiniGTools::toWorldPoint(pauseButton);
    coinLabel = gamePanel->find<Label>("Label_Coin");
    gamePanel->find<Label>("Label_Target")->setString(std::to_string(getTarget()));
}

void MiniBaseLayer::refresh() { coinLabel->setString(std::to_string(score)); }

void MiniBaseLayer::setGameState(GameState state) {
    // Once the game is over, a late callback can't bring it back to Ready or Busy.
    if (!isOver()) gameState = state;
}

void MiniBaseLayer::removePiece(Node* piece) {
    // The list's reference keeps the piece alive while it leaves its parent. After the erase the
    // pointer may be dead, so callers must not use it again.
    piece->removeFromParent();
    std::erase(nodeList, piece);
}

void MiniBaseLayer::onBackKey() {
    switch (panelState) {
    case PanelState::None: return showPausePanel();
    case PanelState::Pause: return resumeGame();
    case PanelState::GameOver: return quitGame();
    }
}

void MiniBaseLayer::pauseMiniGame() {
    // A second pause would save the silence as the volumes to come back to.
    if (std::exchange(paused, true)) return;
    // Both volumes have to be read before they are set to 0.
    musicVolume = audio().musicVolume();
    effectsVolume = audio().effectsVolume();
    audio().setMusicVolume(0);
    audio().setEffectsVolume(0);
    setPiecesPaused(true);
    panelState = PanelState::Pause;
}

void MiniBaseLayer::resumeMiniGame() {
    // Must come before the flag is cleared, because restoreVolumes does nothing unless the game is
    // paused.
    restoreVolumes();
    paused = false;
    setPiecesPaused(false);
    panelState = PanelState::None;
    tools().hideNativeAd();
}

void MiniBaseLayer::setPiecesPaused(bool pause) {
    setPaused(pause);
    for (const auto& piece : nodeList) piece->setPaused(pause);
}

void MiniBaseLayer::restoreVolumes() const {
    // Without this check, leaving a game that was never paused would set the volumes to the
    // initial 1.
    if (!paused) return;
    audio().setMusicVolume(musicVolume);
    audio().setEffectsVolume(effectsVolume);
}

void MiniBaseLayer::resumeGame() {
    resumeMiniGame();
    // There is no panel if the game was paused through pauseMiniGame alone.
    if (pausePanel) pausePanel->removeFromParent();
    pausePanel = nullptr;
    gamePanel->find("Button_Pause")->setVisible(true);
}

void MiniBaseLayer::prepareToLeave() {
    restoreVolumes();
    tools().hideNativeAd();
}

void MiniBaseLayer::quitGame() {
    prepareToLeave();
    // Keys are switched off first, so that another press of the back key can't quit a second time.
    setListensToKeys(false);
    hasWon() ? tools().returnGameMainScene(RESULT_WON) : showScene(MiniGame::loadMiniGame(false));
}

// Four steps of 0.6 seconds each, so `then` is called after 2.4 seconds.
void MiniBaseLayer::runCountdown(EFFECT_MUSIC music, Callback then) {
    auto steps = actionList(call([music] { MiniGTools::playBgMusic(music, true); }));
    for (int step = 0; step < std::ssize(kCountdown); ++step) {
        steps.push_back(sequence(call([this, step] { showCountdownStep(step); }), delay(kSecondsPerCount)));
    }
    steps.push_back(call(std::move(then)));
    run(sequence(std::move(steps)));
}

void MiniBaseLayer::showCountdownStep(int step) {
    MiniGTools::playEffect(kCountdown[step].sound);
    auto* digit = make<Sprite>(kCountdown[step].picture);
    digit->setPosition(winSize.center());
    digit->setScale(4);
    // A digit lives for 1.5 seconds but the next comes after 0.6, so it fades out beneath its
    // successor.
    digit->run(sequence(scaleTo(0.5f, 1), fadeOut(0.5f), delay(0.5f), removeSelf()));
    addChild(digit, kOverlayZ);
}

void MiniBaseLayer::flyCoins(Vec2 from, int count, float hiddenSeconds, const Callback& onShown) {
    for (int i = 0; i < count; ++i) {
        Sprite* star = makeFlyer("Minigames/Common/ui_minigame_floor_stars.png", from, hiddenSeconds);
        star->run(sequence(delay(hiddenSeconds), show(), call(onShown),
                           hopAndFly(rollFrom(-50, 100), coinLabel, [this] { onAddCoinCallback(); })));
        addChild(star, kOverlayZ);
    }
}

void MiniBaseLayer::onAddCoinCallback() {
    // Stars that land after the end pay nothing, which keeps the score equal to the one in the
    // verdict.
    if (isOver()) return;
    ++score;
    refresh();
    MiniGTools::playEffect(EFFECT_COIN1);
}

// The time itself is not changed here. That is left to onArrival, when the clock reaches the
// label.
void MiniBaseLayer::flyTime(const TimeFlight& flight, Callback onArrival) {
    Sprite* clock = makeFlyer("Minigames/Common/mini_ui_info_time.png", flight.from, flight.hiddenSeconds);
    clock->setAnchor(flight.anchor);
    auto* text = make<Sprite>(flight.textFrame);
    text->setAnchor({0, 0.5f});
    text->setPosition(clock->contentSize().extent() * Vec2{1.1f, 0.5f});
    text->setScale(0.6f);
    // As a child of the clock, the text hops, flies and shrinks along with it.
    clock->addChild(text);
    clock->run(sequence(delay(flight.hiddenSeconds), show(),
                        hopAndFly(0, gamePanel->find("Label_Time"), std::move(onArrival))));
    addChild(clock, kOverlayZ);
}

} // namespace minigames
