// The pause panel and the verdict.
#include "Classes/minigames/MiniBaseLayer.h"

namespace minigames {
namespace {

/// Gives the panel a moment to appear before an ad comes over it.
void showAdsSoon(Node* board, bool withNativeAd, Callback showPopUp) {
    // The native ad is asked for before the pop-up, half a second after the panel opens.
    board->run(sequence(delay(0.5f), call([board, withNativeAd] {
                            if (withNativeAd) tools().showNativeAd(board);
                        }),
                        call(std::move(showPopUp))));
}

} // namespace

// Pops a node up from nothing: over its size to 1.3, back to 0.9, then to 1. At normal speed that
// takes 0.3 seconds after the wait. Other actions of the node are stopped, and it ends at scale 1
// whatever its scale was before.
void MiniBaseLayer::delayShowNode(Node* node, float wait, MINI_FORM_SHOW_SPEED speed) {
    const float step = speed == MINI_FORM_SHOW_SPEED_FAST ? 0.05f : speed == MINI_FORM_SHOW_SPEED_SLOW ? 0.15f : 0.1f;
    node->stopAllActions();
    node->setScale(0);
    node->run(sequence(delay(wait), scaleTo(step, 1.3f), scaleTo(step, 0.9f), scaleTo(step, 1)));
}

Node* MiniBaseLayer::openPanel(RefPtr<Layout>& panel, const std::string& file, bool withNativeAd) {
    if (panel) panel->removeFromParent();
    panel = loadLayout(file);
    panel->setTouchEnabled(true);
    panel->find("Img_Center")->setPosition(winSize.center());
    Director::instance().runningScene()->addChild(panel);

    Node* board = panel->find("Panel_Board");
    board->setCascadeOpacity(false);
    if (withNativeAd) {
        // Parts the halves by the board's full height. With a board 400 high and a bottom half 150
        // high, they go to 400 and -150.
        board->find("Panel_Board_Top")->setPositionY(board->contentSize().height);
        Node* bottom = board->find("Panel_Board_Bottom");
        bottom->setPositionY(-bottom->contentSize().height);
    }
    // Both panels have this button, so it is wired here. The callers wire the others.
    onClick(board->find<Widget>("Button_Quit"), [this] { quitGame(); });
    return board;
}

void MiniBaseLayer::showPausePanel() {
    // A finger may have been resting on the pause button when the game ended.
    if (isOver()) return;
    pauseMiniGame();
    // Asked once and kept, so that the first and the second pop-up call go together even if the
    // answer changes in between.
    const bool withPopUp = tools().isShowRandomPopAvailable();
    // The native ad gives way only if a pop-up is really coming and the two exclude each other.
    // Otherwise it just has to be loaded.
    const bool withNativeAd = !(withPopUp && tools().isRejectPopAndNative()) && tools().isNativeAdLoaded();
    Node* board = openPanel(pausePanel, "Minigames/Mini_Game_Pause.json", withNativeAd);

    auto* restartButton = board->find<Widget>("Button_Restart");
    auto* closeButton = board->find<Widget>("Button_Close");
    onClick(restartButton, [this] { restartGame(); });
    onClick(closeButton, [this] { resumeGame(); });
    // The way on is larger than the pause button whose place it takes, and is moved in as far as the window cuts it,
    // which would leave an edge of the pause button peeking out behind it.
    gamePanel->find("Button_Pause")->setVisible(false);
    // Placed once at the full target, so that the box measured next shows how far the button
    // sticks out there.
    closeButton->setPosition(closeButton->convertToParent(closeButtonPosition));
    const Rect box = closeButton->worldBox();
    // In a window 1000 wide, a box from 940 to 1040 gives 0 for the left edge and -40 for the
    // right, so the button moves 40 to the left. A box that fits gives 0.
    const Vec2 inwards{std::max(-box.left(), 0.f) + std::min(winSize.width - box.right(), 0.f),
                       std::max(-box.bottom(), 0.f) + std::min(winSize.height - box.top(), 0.f)};
    closeButton->setPosition(closeButton->convertToParent(closeButtonPosition + inwards));
    if (withPopUp) tools().showPop1();

    delayShowNode(board->find("Img_Title"), 0.2f);
    delayShowNode(restartButton, 0.6f);
    delayShowNode(board->find("Button_Quit"), 0.6f);
    delayShowNode(closeButton, 0.8f);
    showAdsSoon(board, withNativeAd, [withPopUp] {
        if (withPopUp) tools().showPop2AndConfirm();
    });
}

void MiniBaseLayer::showGameOverPanel() {
    // Has to come first: from here on late coins are refused and the pause panel stays shut, so
    // the score shown and judged below is final.
    setGameState(GameState::Over);
    panelState = PanelState::GameOver;
    refresh();
    // The pop-ups below are requested without asking whether one is available, so here the
    // exclusion alone rules out the native ad.
    const bool withNativeAd = !tools().isRejectPopAndNative() && tools().isNativeAdLoaded();
    Node* board = openPanel(gameOverPanel, "Minigames/Mini_Game_GameOver.json", withNativeAd);
    showVerdict(board);

    auto* retryButton = board->find<Widget>("Button_Retry");
    Node* quitButton = board->find("Button_Quit");
    onClick(retryButton, [this] { restartGame(); });
    // A winner has no retry, and the quit button moves to the middle of the board.
    if (hasWon()) {
        retryButton->setVisible(false);
        quitButton->setPositionX(board->contentSize().width / 2);
    }
    tools().showPop1();
    delayShowNode(retryButton, 1);
    delayShowNode(quitButton, 1);
    showAdsSoon(board, withNativeAd, [] { tools().showPop2(); });
}

void MiniBaseLayer::showVerdict(Node* board) const {
    const bool won = hasWon();
    MiniGTools::playEffect(won ? EFFECT_GAMEWIN : EFFECT_GAMEOVER);
    // Both labels get the same score, but the table below shows the first after a win and the
    // second after a loss.
    for (const char* name : {"Label_Ticket_1", "Label_Ticket_2"}) {
        board->find<Label>(name)->setString(std::to_string(score));
    }
    board->find<Label>("Label_Ticket_3")->setString(std::to_string(getTarget()));

    // The waits let the parts appear one after another, from the title at 0.2 seconds to the
    // target's number at 0.9. Parts without a third value are shown either way.
    const struct {
        const char* name;
        float wait;
        bool shown = true;
    } parts[] = {{"Img_Success_Title", 0.2f, won},
                 {"Img_Fail_Title", 0.2f, !won},
                 {"Img_Board_Bg", 0.2f},
                 {"Img_Bonus", 0.6f},
                 {"Label_Ticket_1", 0.7f, won},
                 {"Label_Ticket_2", 0.7f, !won},
                 {"Img_Target", 0.8f},
                 {"Label_Ticket_3", 0.9f}};
    for (const auto& [name, wait, shown] : parts) {
        Node* part = board->find(name);
        // Set in both directions, so the result does not depend on what the layout had visible.
        part->setVisible(shown);
        if (shown) delayShowNode(part, wait);
    }
}

} // namespace minigames
