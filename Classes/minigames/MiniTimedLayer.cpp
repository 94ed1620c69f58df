/*
 * Counts the seconds down beside a second timer that creates the waves, and shows the game over
 * panel when none are left.
 */
#include "Classes/minigames/MiniTimedLayer.h"

namespace minigames {
namespace {

constexpr const char* kWaveTimer = "waves";
constexpr const char* kClockTimer = "clock";

} // namespace

void MiniTimedLayer::refresh() {
    MiniBaseLayer::refresh();
    // A game that is over for another reason drops to 0 here, so the next tick stops both timers.
    if (isOver()) time = 0;
    gamePanel->find<Label>("Label_Time")->setString(MiniGTools::intToTime(time));
}

void MiniTimedLayer::startClock(float secondsPerWave, Callback createWave) {
    scheduler().schedule(kClockTimer, 1, [this] { cunDownTick(); });
    scheduler().schedule(kWaveTimer, secondsPerWave, std::move(createWave));
}

void MiniTimedLayer::cunDownTick() {
    time = std::max(time - 1, 0);
    refresh();
    if (time > 0) return;
    scheduler().unschedule(kWaveTimer);
    scheduler().unschedule(kClockTimer);
    showGameOverPanel();
}

void MiniTimedLayer::changeTime(int seconds, EFFECT_MUSIC sound) {
    if (isOver()) return;
    // Capped at the full time: 10 seconds added to 115 give 120.
    time = std::clamp(time + seconds, 0, kGameSeconds);
    refresh();
    MiniGTools::playEffect(sound);
}

} // namespace minigames
