// What all screens of the mini-games know: the three games, their cached art and their sounds.
#pragma once

#include "engine/Engine.h"

#include <array>
#include <cstdlib>

namespace minigames {

using namespace engine;

enum GameIndex : int { GAME_HIT_MOUSE = 0, GAME_FIND_CAT = 1, GAME_FISHING = 2 };

struct MiniGameData {
    const char* name;
    const char* listIcon;
    const char* titleImage;
    const char* previewImage;
    int target; ///< The score that wins.
};

inline constexpr std::array<MiniGameData, 3> miniGameDatas{{
    {"HitMouse", "Minigames/HitMouse/mini_game_hitmouse.png", "Minigames/HitMouse/ui_name_hitmouse.png",
     "Minigames/HitMouse/mini_preview_hitmouse.png", 40},
    {"FindCat", "Minigames/FindCat/mini_game_findcat.png", "Minigames/FindCat/ui_name_findcat.png",
     "Minigames/FindCat/mini_preview_findcat.png", 20},
    {"Fishing", "Minigames/Fishing/mini_game_fishingt.png", "Minigames/Fishing/ui_name_fishing.png",
     "Minigames/Fishing/mini_preview_fishing.png", 35},
}};

/// What the host is told when the player comes back.
enum MiniGameResult : int { RESULT_PLAYED = 0, RESULT_WON = 1, RESULT_NOT_PLAYED = 2 };

/// The saved flag that tells whether a game was started since the player came in.
inline constexpr const char* kHasRunKey = "HAS_RUN_MINIGAME";

// The games load these, and they stay cached until the return to the host.
inline constexpr const char* kFindCatSheet = "Minigames/FindCat/FindCatAni.plist";
inline constexpr const char* kFindCatArmatureFile = "Minigames/FindCat/FindCatAni.json";
inline constexpr const char* kFishingSheet = "Minigames/Fishing/Fishing.plist";
inline constexpr const char* kBonusAnimation = "ANI_ZENGYI";
inline constexpr const char* kPenaltyAnimation = "ANI_JIANYI";
inline constexpr const char* kHitMouseSheet = "Minigames/HitMouse/hitmouse.plist";
inline constexpr const char* kHitMouseArmatureFile = "Minigames/HitMouse/HitMouseAni.json";

enum EFFECT_MUSIC : int {
    EFFECT_CATMIAOMIAO,
    EFFECT_COIN1,
    EFFECT_COIN2,
    EFFECT_DECREASETIME,
    EFFECT_INCREASETIME,
    EFFECT_ESCAPE,
    EFFECT_HIT1,
    EFFECT_HIT2,
    EFFECT_HIT3,
    EFFECT_HIT4,
    EFFECT_HITMOUSE,
    EFFECT_ROPE,
    EFFECT_BUTTON,
    EFFECT_321,
    EFFECT_GO,
    EFFECT_DAMAGE,
    EFFECT_JUNK,
    EFFECT_CATBG,
    EFFECT_FISHBG,
    EFFECT_MOUSEBG,
    EFFECT_GAMEWIN,
    EFFECT_GAMEOVER,
    EFFECT_COUNT,
};

struct MusicData {
    const char* name;
    bool isMusic = false; ///< Decides only how it is preloaded, and that it is never unloaded.

    std::string oggPath() const { return format("Minigames/Sound/%s.ogg", name); }
    std::string mp3Path() const { return format("Minigames/Sound/%s.mp3", name); }
};

inline constexpr std::array<MusicData, EFFECT_COUNT> musicDatas{{
    {"catmiaomiao"},   {"coin1"},          {"coin2"},       {"decreasetime"}, {"increasetime"},
    {"escape"},        {"hit1"},           {"hit2"},        {"hit3"},         {"hit4"},
    {"hitmouse"},      {"rope", true},     {"button"},      {"321"},          {"go"},
    {"damage"},        {"junk"},           {"catbg", true}, {"fishbg", true}, {"mousebg", true},
    {"gamewin", true}, {"gameover", true},
}};

/// 0 to `count` - 1, from the C generator that the host seeds; 0 when there is nothing to draw from.
inline int roll(int count) { return count > 0 ? std::rand() % count : 0; }
/// One of the `count` whole numbers from `first` on.
inline float rollFrom(float first, int count) { return first + static_cast<float>(roll(count)); }

} // namespace minigames
