/*
 * Maps the game's requests to named methods of the host and turns the answers back into plain
 * values. Requests run through `call`, which copes with an absent host or method; `callAd` puts
 * the saved ad switch in front of it and `callLogged` a debug line. Results that come later, from
 * videos and the offer wall, do not return through these methods but enter by the free functions
 * at the end, which post notifications.
 */
#include "Classes/services/ZanSDK.h"

#include "Classes/Entity/Permission.h"
#include "Classes/services/NotificationNames.h"
#include "Classes/services/ZanUtils.h"

namespace game {
namespace {

constexpr auto kAction = "()V";
constexpr auto kQuestion = "()Z";
constexpr auto kTakesText = "(Ljava/lang/String;)V";
constexpr int kUsualBannerHeight = 100;

// `get_if` gives null when the variant holds another type, so an empty answer or one of the wrong
// type yields the fallback instead of an exception.
template <class T> T valueOr(const HostValue& value, T fallback) {
    const T* held = std::get_if<T>(&value);
    return held ? *held : fallback;
}

bool isYes(const HostValue& answer) { return valueOr(answer, false); }

} // namespace

// The host is null until `setHost` is called. The span points into the initializer list, which
// lives only as long as this call, so a host that needs the arguments later must copy them.
HostValue ZanSDK::call(const HostMethod& method, std::initializer_list<HostValue> arguments) {
    return host && host->has(method) ? host->call(method, {arguments.begin(), arguments.size()}) : HostValue{};
}

// The switch is read anew on each call, so a change takes effect at once. While it is off the
// answer is empty, which makes `haveNativeAd` false.
HostValue ZanSDK::callAd(const HostMethod& method, std::initializer_list<HostValue> arguments) {
    return Permission::getInstance()->isEnableShowAd() ? call(method, arguments) : HostValue{};
}

HostValue ZanSDK::callLogged(const HostMethod& method) {
    logDebug("%s isHaved = %s", method.name, host && host->has(method) ? "true" : "false");
    return call(method);
}

void ZanSDK::showBannerAD() { callAd({"showBannerAD", kAction}); }
void ZanSDK::showPopAD() { callAd({"showPopAD", kAction}); }
bool ZanSDK::haveNativeAd() { return isYes(callAd({"isNativeLoaded", kQuestion})); }
void ZanSDK::showNativeAd() { callAd({"showNativeAd", kAction}); }
void ZanSDK::showNativeAdForLoading() { callAd({"showNativeAdForLoading", kAction}); }
void ZanSDK::showNativeAdWithRect(int x, int y, int width, int height, int flag) {
    // The signature has to list the arguments in number and type: five ints, five times I. The
    // compiler does not check this.
    callAd({"showNativeAdWithRect", "(IIIII)V"}, {x, y, width, height, flag});
}

// Hiding uses `call`, not `callAd`, so that an ad already on screen can still be removed after the
// switch is turned off.
void ZanSDK::hideBannerAD() { call({"hideBannerAD", kAction}); }
// With no host, no such method or no int in the answer, the height is 100, so a layout that
// reserves room for the banner still gets a usable number.
int ZanSDK::getBannerHeight() { return valueOr(call({"GetBannerHeight", "()I"}), kUsualBannerHeight); }
void ZanSDK::hideNativeAd() { call({"hideNativeAd", kAction}); }
bool ZanSDK::isNativeWithNgs() { return isYes(call({"isNativeWithPop", kQuestion})); }
bool ZanSDK::canShowOptAD() { return isYes(call({"canShowOptAD", kQuestion})); }
void ZanSDK::showOptAD(int x, int y, int width, int height) { call({"showOptAD", "(IIII)V"}, {x, y, width, height}); }
void ZanSDK::hideOptAD() { call({"hideOptAD", kAction}); }
bool ZanSDK::haveDevAd() { return isYes(call({"isDevAdSwitch", kQuestion})); }
void ZanSDK::clickDevAd() { call({"devAdClick", kAction}); }
void ZanSDK::showOnLoadAd() { call({"showOnLoadAds", kAction}); }

bool ZanSDK::canPlayVideo() { return isYes(callLogged({"canPlayVideo", kQuestion})); }
void ZanSDK::playVideo() { callLogged({"playRewardVideo", kAction}); }

std::string ZanSDK::getCaptureImgPath() {
    // The type is spelled out because a bare "" would be deduced as a character pointer, which
    // `HostValue` cannot hold.
    return valueOr<std::string>(call({"getCaptureImgPath", "()Ljava/lang/String;"}), "");
}
void ZanSDK::flushCapturePicture(const std::string& path) { call({"flushCameraEnviroment", kTakesText}, {path}); }
void ZanSDK::share(const std::string&) { call({"share", kAction}); }
void ZanSDK::shareToEmail(const std::string& path) { call({"sendEmail", kTakesText}, {path}); }

void ZanSDK::exitAD() { call({"ExitAD", kAction}); }
void ZanSDK::comment() { call({"comment", kAction}); }
void ZanSDK::showParentsMail() { call({"showParentsMail", kAction}); }
void ZanSDK::showUmEvent(const std::string& event) { call({"censusEventTimes", kTakesText}, {event}); }
bool ZanSDK::isNetworkAvailable() { return isYes(callLogged({"isNetworkAvailable", kQuestion})); }
bool ZanSDK::isFindGooglePlay() { return isYes(call({"checkPlayServices", kQuestion})); }
bool ZanSDK::isSubmitCheckEnviorment() { return isYes(call({"canGoolge", kQuestion})); }

std::string ZanSDK::getCurrTime() { return zan::ZanUtils::getcurrTime(); }

// `playVideo` gives no result, so this is how the game learns that a video was watched to its end.
void finishWatchView() {
    notifications::post(ENotify_Finish_WatchVideo);
    logDebug("finishWatchView");
}

void finishgift(int coins) {
    // The number is boxed in an `Integer` to travel with the notification. No coins are added
    // here; that is left to whoever listens.
    notifications::post(ENotify_OfferWall_Reward, make<Integer>(coins));
    logDebug("*******finishgift******");
}

} // namespace game
