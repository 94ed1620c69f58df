// What the three games share: the score, pausing, the two panels, the countdown, and the flights of
// coins and seconds to the top bar.
#pragma once

#include "Classes/minigames/MiniScreen.h"

namespace minigames {

enum MINI_FORM_SHOW_SPEED : int {
    MINI_FORM_SHOW_SPEED_FAST = 0,
    MINI_FORM_SHOW_SPEED_NORMAL = 1,
    MINI_FORM_SHOW_SPEED_SLOW = 2,
};

enum class GameState {
    Starting,
    Busy,  ///< The game is showing something, and a tap is refused.
    Ready, ///< It is the player's move.
    Over,  ///< Final.
};

class MiniBaseLayer : public MiniScreen {
public:
    explicit MiniBaseLayer(GameIndex index) : gameIndex(index) {}
    ~MiniBaseLayer() override { MiniGTools::stopAllSound(); }

    int getScore() const { return score; }
    int getTarget() const { return miniGameDatas[gameIndex].target; }
    bool hasWon() const { return score >= getTarget(); }
    GameState getGameState() const { return gameState; }
    bool isOver() const { return gameState == GameState::Over; }
    bool isPaused() const { return paused; }

    /// The boxes, fish or mice in play, oldest first.
    template <class T> std::vector<T*> pieces() const {
        std::vector<T*> found;
        found.reserve(nodeList.size());
        for (const auto& node : nodeList) found.push_back(static_cast<T*>(node.get()));
        return found;
    }

    // The panels (MiniBasePanels.cpp). They take every touch.
    virtual void showPausePanel();
    virtual void showGameOverPanel();

    virtual void resumeGame();
    /// A game adds the change to a fresh scene of its own kind.
    virtual void restartGame() { prepareToLeave(); }
    /// To the host after a win, and else to the list.
    virtual void quitGame();
    /// Brings the top bar up to date.
    virtual void refresh();
    virtual void pauseMiniGame();
    virtual void resumeMiniGame();

    static void delayShowNode(Node* node, float wait, MINI_FORM_SHOW_SPEED speed = MINI_FORM_SHOW_SPEED_NORMAL);
    void showPopAd() {}

protected:
    static constexpr int kOverlayZ = 10;

    void onBackKey() override;
    /// Fits the game panel's top bar to the window. The pause button keeps to the right unless it is given an x.
    void setUpTopBar(std::optional<float> pauseButtonX = {});
    void setGameState(GameState state);
    void after(float seconds, Callback callback) { run(sequence(delay(seconds), call(std::move(callback)))); }
    void removePiece(Node* piece);

    /// 3, 2, 1, go. The music starts with it.
    void runCountdown(EFFECT_MUSIC music, Callback then);
    /// Each star pays one coin when it reaches the top bar.
    void flyCoins(Vec2 from, int count, float hiddenSeconds = 0, const Callback& onShown = {});
    void onAddCoinCallback();

    struct TimeFlight {
        Vec2 from;
        const char* textFrame;
        Vec2 anchor = kCentered;
        float hiddenSeconds = 0;
    };
    /// Carries a change of the time to the clock.
    void flyTime(const TimeFlight& flight, Callback onArrival);

    Node* gamePanel = nullptr;
    /// These pause and resume with the game.
    std::vector<RefPtr<Node>> nodeList;

private:
    enum class PanelState { None, Pause, GameOver };

    void prepareToLeave();
    void restoreVolumes() const;
    void setPiecesPaused(bool pause);
    /// Replaces `panel` by a fresh one and returns its board, opened in the middle if an ad is to go there.
    Node* openPanel(RefPtr<Layout>& panel, const std::string& file, bool withNativeAd);
    void showVerdict(Node* board) const;
    void showCountdownStep(int step);

    float musicVolume = 1;
    float effectsVolume = 1;
    int score = 0;
    PanelState panelState = PanelState::None;
    bool paused = false;
    const GameIndex gameIndex;
    RefPtr<Layout> pausePanel;
    RefPtr<Layout> gameOverPanel;
    Vec2 closeButtonPosition;
    GameState gameState = GameState::Starting;
    Label* coinLabel = nullptr;
};

} // namespace minigames
