// The hints: a tapping hand, a sliding finger, a circle and a pointer. They never take a touch,
// and showing one does not hide another. Positions are in world space.
#pragma once

#include "Classes/Entity/AniList.h"
#include "Classes/ui/Form.h"

namespace game {

class UIGuideForm : public Form {
public:
    UIGuideForm() : Form(WINDOW_ID_UI_GUIDE) { listenBackKey = false; }
    bool init() override { return buildScreen(); }

    void showClick(Vec2 position) { showAt(clickAni, position); }
    void hideClick() { clickAni->setVisible(false); }

    void showSlideGuide(Vec2 from, Vec2 to);
    /// Moves the finger along the points again and again.
    void startTrack(const std::vector<Vec2>& points);
    void hideTrack();
    /// Hides the finger and lets it go on moving.
    void hideGuide() { trackAni->setVisible(false); }

    void showCircle(Vec2 position) { showAt(circleAni, position); }
    void hideCircle();

    void showIndicator(Vec2 position) { showAt(indicatorAni, position); }
    void hideIndicator() { indicatorAni->setVisible(false); }

    void autoHideGuide();

    /// Calls `show` once `seconds` have passed, on `owner`'s timers, so that ending those ends the wait. An idle
    /// hint is for a child who has stopped: while a finger is down it waits for the lift and then the whole time
    /// again. An owner has one such wait; another replaces it.
    static void whenIdle(Node* owner, float seconds, Callback show);

private:
    void createUI() override;
    Node* addHint(AniId id, std::string name);
    static void showAt(Node* hint, Vec2 position);

    Node* rootNode = nullptr;
    Node* clickAni = nullptr;
    Node* trackAni = nullptr;
    Node* circleAni = nullptr;
    Node* indicatorAni = nullptr;
};

/// The game scene's hint layer. Only for forms inside a game scene.
inline UIGuideForm& hints() { return *findForm<UIGuideForm>(WINDOW_ID_UI_GUIDE); }

} // namespace game
