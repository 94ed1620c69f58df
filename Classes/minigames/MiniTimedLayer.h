// A game against the clock: it brings waves of pieces until the time has run out.
#pragma once

#include "Classes/minigames/MiniBaseLayer.h"

namespace minigames {

class MiniTimedLayer : public MiniBaseLayer {
public:
    static constexpr int kGameSeconds = 120;

    using MiniBaseLayer::MiniBaseLayer;

    int getTime() const { return time; }
    void refresh() override;

    // Neither does anything once the game is over. A clock brought to 0 ends the game at its next tick.
    void onAddTimeCallback(int seconds) { changeTime(seconds, EFFECT_INCREASETIME); }
    void onSubTimeCallback(int seconds) { changeTime(-seconds, EFFECT_DECREASETIME); }

protected:
    void startClock(float secondsPerWave, Callback createWave);

    int waveCount = 0;

private:
    void cunDownTick();
    void changeTime(int seconds, EFFECT_MUSIC sound);

    int time = kGameSeconds;
};

} // namespace minigames
