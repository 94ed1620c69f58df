// The coin shop, in which nothing is sold: coins are earned with a mini-game or a video.
#pragma once

#include "Classes/hall/PopUpForm.h"

namespace game {

class RewardForm : public PopUpForm {
public:
    RewardForm() : PopUpForm(WINDOW_ID_REWARD) { addVideoListener(); }
    ~RewardForm() override;
    bool init() override;
    void finishVideoWatch(const std::string& tag) override;

    /// Called when the form is gone.
    Callback getCallback() const { return callback; }
    void setCallback(Callback onGone) { callback = std::move(onGone); }
    /// Decides which music follows a mini-game.
    void setIsGamePlaying(bool playing) { isGamePlaying = playing; }

private:
    void createUI() override;
    /// Its button, which shows how many coins it pays.
    Widget* addOffer(std::string_view buttonName, int coins) const;
    void onTouchMinigameCallback();
    void onTouchVideoCallback();
    void finishMiniGame(int result);
    void pay(int coins, const char* picture);
    /// The close button takes no tap for that long, or for as long as a longer hold lasts, and then `then` runs.
    void holdClose(float seconds, Callback then = {});

    Callback callback;
    bool isGamePlaying = true;
    int closeHolds = 0;
};

} // namespace game
