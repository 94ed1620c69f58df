// What the parts of the game tell each other through the notification centre.
#pragma once

namespace game {

// Gives the texts by which parts of the game name an event when they post it through the
// notification centre. The text of a constant equals its own identifier, so no two events share a
// name and a name seen at run time can be searched for in the code. Using the constant instead of
// a typed string lets the compiler catch a misspelt event.
inline constexpr auto ENotify_FinishJob = "ENotify_FinishJob";
inline constexpr auto ENotify_OpenDoor = "ENotify_OpenDoor";
inline constexpr auto ENotify_CloseDoor = "ENotify_CloseDoor";
inline constexpr auto ENotify_OpenGate = "ENotify_OpenGate";
inline constexpr auto ENotify_CloseGate = "ENotify_CloseGate";
inline constexpr auto ENotify_RefreshCoin = "ENotify_RefreshCoin";
inline constexpr auto ENotify_RefreshItem = "ENotify_RefreshItem";
inline constexpr auto ENotify_RefreshSkin = "ENotify_RefreshSkin";
inline constexpr auto ENotify_RefreshTips = "ENotify_RefreshTips";
inline constexpr auto ENotify_ShowShop = "ENotify_ShowShop";
inline constexpr auto ENotify_CapturePhoto = "ENotify_CapturePhoto";
inline constexpr auto ENotify_UnlockItem = "ENotify_UnlockItem";
inline constexpr auto ENotify_CloseUnlockForm = "ENotify_CloseUnlockForm";
inline constexpr auto Enum_Restore_AfterMiniGame = "Enum_Restore_AfterMiniGame";
inline constexpr auto ENotify_Finish_GoBackMenu = "ENotify_Finish_GoBackMenu";
// Posted by `finishWatchView` without a payload, so a listener has to know for itself which reward
// the video was for.
inline constexpr auto ENotify_Finish_WatchVideo = "ENotify_Finish_WatchVideo";
/// Carries an `Integer`: the number of coins.
inline constexpr auto ENotify_OfferWall_Reward = "ENotify_OfferWall_Reward";

} // namespace game
