// Hit the mouse: mice run along four lanes to the house, and a tap brings the hammer down on a lane.
#pragma once

#include "Classes/minigames/MiniTimedLayer.h"

namespace minigames {

enum MOUSE : int { MOUSE_PLAIN = 0, MOUSE_LANE_CHANGER = 1, MOUSE_FAST = 2 };
enum MOUSESTATE : int { MOUSESTATE_RUNNING = 0, MOUSESTATE_HIT = 1 };

class Mouse : public Armature {
public:
    /// Null when there is no armature of that name.
    static Mouse* create(const std::string& name, MOUSE kind);
    using Armature::Armature;

    MOUSE getMouse() const { return kind; }
    void setMouse(MOUSE value) { kind = value; }
    MOUSESTATE getState() const { return state; }
    void setState(MOUSESTATE value) { state = value; }

    void playRunAnimation();
    /// It only gets dizzy.
    void playDieAnimation();
    Rect collisionRect() const { return {position() - kSize.center(), kSize}; }

private:
    static constexpr Size kSize{160, 100};

    MOUSE kind = MOUSE_PLAIN;
    MOUSESTATE state = MOUSESTATE_RUNNING;
};

class MiniHitMouseScene : public MiniTimedLayer {
public:
    static constexpr int kLanes = 4;

    static Scene* createScene() { return sceneHolding(make<MiniHitMouseScene>()); }
    MiniHitMouseScene() : MiniTimedLayer(GAME_HIT_MOUSE) { preLoadResource(); }
    bool init() override;

    static void preLoadResource();
    /// The art stays cached until the return to the host.
    static void unloadResource() {}

    bool onTouchBegan(const Touch& touch) override;
    void restartGame() override;

    /// Lane 0 is the lowest.
    Rect strikeArea(int lane) const;

private:
    void createUI();
    void startGame();
    float laneCenter(int lane) const { return strikeArea(lane).center().y; }

    void createMouseWave();
    MOUSE drawKind() const;
    ActionPtr routeFor(MOUSE kind, int lane) const;
    void onMouseFinishAction(Mouse* mouse);

    void hitCheck();
    void knockOut(Mouse* mouse);
    void movementCallback(Mouse* mouse) { removeMouse(mouse); }
    void removeMouse(Mouse* mouse) { removePiece(mouse); }

    float fieldWidth = 0;
    float laneHeight = 0;
    std::optional<int> currentLane;
    Armature* hammer = nullptr;
};

} // namespace minigames
