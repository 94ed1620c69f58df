// Fishing: the rope swings below the boat, a tap sends the hook out, and what it touches is reeled in.
#pragma once

#include "Classes/minigames/Fish.h"
#include "Classes/minigames/MiniTimedLayer.h"

namespace minigames {

class MiniFishingScene : public MiniTimedLayer {
public:
    static constexpr float kShortestRope = 100;
    static constexpr float kLongestRope = 800;
    static constexpr float kCastSeconds = 3;

    static Scene* createScene() { return sceneHolding(create()); }
    static MiniFishingScene* create() { return make<MiniFishingScene>(); }
    MiniFishingScene() : MiniTimedLayer(GAME_FISHING) { preLoadResource(); }
    bool init() override;

    static void preLoadResource();
    /// The art stays cached until the return to the host.
    static void unloadResource() {}

    bool onTouchBegan(const Touch& touch) override;
    void restartGame() override;
    void pauseMiniGame() override;
    void resumeMiniGame() override;

    /// What the hook would touch with the rope at its present angle and this length.
    Rect hookBox(float ropeLength) const;

private:
    void createUI();
    void createRope();
    void startGame();
    void createWaveFish();
    void launchFish(bool isFirstOfWave);
    static void onFishFinishAction(Fish* fish);
    static void removeFish(Fish* fish) { fish->removeFromParent(); }
    void removePoolFish(Fish* fish) { removePiece(fish); }

    void tick();
    void followHook();
    void reelIn(float factor, Callback then);
    void land(Fish* fish);
    void payFor(const FishLevelData& kind, Vec2 position);
    void flashDamage();
    void resumeSwing();
    void stopReelSound();

    Sprite* rope = nullptr;
    Sprite* hook = nullptr;
    Vec2 ropeAnchor;
    Vec2 catchPoint;
    std::optional<EffectHandle> reelSound;
    SwimHeights heights;
};

} // namespace minigames
