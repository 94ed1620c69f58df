// Makes the player follow a tutorial step: a veil that blocks every touch outside one hole.
#pragma once

#include "Classes/ui/Form.h"

namespace game {

class ForceGuideForm : public Form {
public:
    /// The one that the game drives; null outside a game scene.
    static ForceGuideForm* current() { return findForm<ForceGuideForm>(WINDOW_ID_FORCE_GUIDE); }
    static bool isBlocking() { return current() && current()->isGuideEnable(); }

    ForceGuideForm() : Form(WINDOW_ID_FORCE_GUIDE) { listenBackKey = false; }
    bool init() override { return buildScreen(); }
    bool onTouchBegan(const Touch& touch) override;
    void show();

    /// Starts without a hole.
    void enableGuide() { setGuideEnabled(true); }
    void disableGuide() { setGuideEnabled(false); }
    bool isGuideEnable() const { return isEnabled; }

    /// Opens the hole at a world rectangle and points at it.
    void showGuidRect(const Rect& rect);
    /// Closes the hole; the veil stays.
    void hideGuide() { showGuidRect({}); }
    /// The world rectangle where a touch passes the veil; empty while it has none.
    const Rect& hole() const { return holeRect; }
    void showIndicator(Vec2 position);
    void hideIndicator() { indicatorNode->setVisible(false); }

private:
    void createUI() override;
    void setGuideEnabled(bool enabled);

    Node* rootNode = nullptr;
    Widget* gamePanel = nullptr;
    Node* indicatorNode = nullptr;
    ClippingNode* clipNode = nullptr;
    RefPtr<Node> holePanel;
    ImageView* holeRim = nullptr; ///< Rounds the hole, which the veil leaves square.
    Rect holeRect;
    bool isEnabled = false;
};

} // namespace game
