// One swimmer of the fishing game, and the nine kinds that there are.
#pragma once

#include "Classes/minigames/MiniGameData.h"

namespace minigames {

/// A row of `fishLevelDatas`.
using FISH_ID = int;
enum FISH_DIRECTION : int { FISH_SWIMS_LEFT = 0, FISH_SWIMS_RIGHT = 1 };
enum class CatchKind { Coins, CostsTime, GivesTime };

struct FishLevelData {
    FISH_ID id;
    const char* frame;
    float swimSeconds; ///< Across the window.
    CatchKind kind;
    int value; ///< Coins or seconds.
    Vec2 hookAnchor;
    float hookRotation;
    float reelFactor; ///< A heavy fish takes longer to pull in.
    int percent;      ///< How often it comes.
};

inline constexpr FishLevelData fishLevelDatas[] = {
    {0, "fishing_ani_fiah_01.png", 12, CatchKind::Coins, 2, {0.1f, 0.3f}, 90, 1, 10},
    {1, "fishing_ani_fiah_02.png", 15, CatchKind::Coins, 1, {0.1f, 0.3f}, 90, 1, 20},
    {2, "fishing_ani_fiah_03.png", 9, CatchKind::Coins, 2, {0.4f, 0.9f}, 0, 1, 10},
    {3, "fishing_ani_fiah_04.png", 12, CatchKind::CostsTime, 5, {0.1f, 0.2f}, 90, 1, 10},
    {4, "fishing_ani_fiah_05.png", 7.5f, CatchKind::CostsTime, 10, {0.1f, 0.2f}, 90, 1, 5},
    {5, "fishing_ani_fiah_06.png", 10.5f, CatchKind::GivesTime, 5, {0.1f, 0.2f}, 90, 1, 15},
    {6, "fishing_ani_fiah_07.png", 7.5f, CatchKind::GivesTime, 10, {0.1f, 0.2f}, 90, 1, 10},
    {7, "fishing_ani_fiah_08.png", 6, CatchKind::Coins, 3, {0.4f, 0.9f}, 0, 1, 15},
    {8, "fishing_ani_fiah_09.png", 4.5f, CatchKind::Coins, 7, {0.1f, 0.4f}, 90, 2, 5},
};
inline constexpr int _fishDataCounts = std::size(fishLevelDatas);

class Fish : public Sprite {
public:
    /// Null when no loaded sheet has the frame.
    static Fish* create(const std::string& frame, FISH_ID id);
    static const FishLevelData& drawKind();

    FISH_ID getFishID() const { return id; }
    void setFishID(FISH_ID value) { id = value; }
    FISH_DIRECTION getDirection() const { return direction; }
    void setDirection(FISH_DIRECTION value) { direction = value; }
    bool getIsFinishMove() const { return finished; }
    void setIsFinishMove(bool value) { finished = value; }

    const FishLevelData& data() const { return fishLevelDatas[id]; }
    /// Sparks around a fish that costs time, and a glitter around one that gives it.
    void addAura();
    void hangOn(Node* hook);

private:
    FISH_ID id = 0;
    FISH_DIRECTION direction = FISH_SWIMS_LEFT;
    bool finished = false;
};

/// Draws the heights at which fish swim, each clear of the one before.
class SwimHeights {
public:
    float next(float fishHeight);

private:
    float lastY = 0;
    float lastHalfHeight = 0;
};

/// Hook and fish touch as squares, whatever their pictures' widths.
inline Rect squareAround(Vec2 center, float side) { return {center - Vec2{side / 2, side / 2}, {side, side}}; }

} // namespace minigames
