// Find the cat: it hides in a box, the boxes swap places, and the first wrong pick ends the game.
#pragma once

#include "Classes/minigames/MiniBaseLayer.h"

namespace minigames {

enum BOXSTATE : int { BOXSTATE_CAT = 0, BOXSTATE_EMPTY = 1 };

class Box : public Armature {
public:
    /// Null when there is no armature of that name.
    static Box* create(const std::string& name, BOXSTATE state);
    using Armature::Armature;

    BOXSTATE getState() const { return state; }
    void setState(BOXSTATE value) { state = value; }
    /// The slot that it stands on, or is on its way to.
    int getTarget() const { return target; }
    void setTarget(int slot) { target = slot; }
    bool getSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }

    /// Shows what is inside, and closes.
    void playInitAnimation();
    void playOpenAnimation(float wait);
    void playOpenWrongAnimation(float wait);
    /// In the parent's space.
    Rect collisionRect() const { return {position() - contentSize().center(), contentSize()}; }

private:
    void playAfter(float wait, std::size_t clip);

    BOXSTATE state = BOXSTATE_EMPTY;
    int target = 0;
    bool selected = false;
};

struct CatLevelData {
    int round;
    int boxes;
    int swaps;
    float swapSeconds;
    int coins;
};

class MiniFindCatScene : public MiniBaseLayer {
public:
    static Scene* createScene() { return sceneHolding(create()); }
    static MiniFindCatScene* create() { return make<MiniFindCatScene>(); }
    MiniFindCatScene() : MiniBaseLayer(GAME_FIND_CAT) { preLoadResource(); }
    bool init() override;

    static void preLoadResource();
    /// The art stays cached until the return to the host.
    static void unloadResource() {}

    bool onTouchBegan(const Touch& touch) override;
    void restartGame() override;
    void refresh() override;
    /// The box of that slot, or null.
    Box* getBoxByIndex(int slot) const;

private:
    void createUI();
    void startGame();
    void createBoxWave();
    /// The round label shows the round on the boxes, as soon as they are laid out.
    void showRound();
    Vec2 slotPoint(int slot) const;
    void putOnSlot(Box* box) const;
    void randomSwapeBox();
    void invitePick();
    void pick(Box* box);

    int round = 1; ///< The next to be laid out.
    CatLevelData level{};
    int swapCount = 0;
    int catSlot = 0;
    Layer* container = nullptr;
};

} // namespace minigames
