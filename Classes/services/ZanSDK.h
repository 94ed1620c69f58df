// The one place that knows the host's methods: ads, videos, sharing, the photo path and analytics.
// A method that the host lacks is skipped.
#pragma once

#include "Classes/Prelude.h"
#include "Classes/services/Host.h"
#include "Classes/services/Singleton.h"

namespace game {

class ZanSDK : public zan::Singleton<ZanSDK, Ref> {
public:
    void setHost(std::unique_ptr<Host> newHost) { host = std::move(newHost); }

    // These do nothing while the saved ad switch is off.
    void showBannerAD();
    void showPopAD();
    bool haveNativeAd();
    void showNativeAd();
    void showNativeAdForLoading();
    void showNativeAdWithRect(int x, int y, int width, int height, int flag);

    void hideBannerAD();
    int getBannerHeight();
    void hideNativeAd();
    /// Whether a native ad may be shown together with a pop-up.
    bool isNativeWithNgs();
    bool hasNativeAdForPopUp() { return isNativeWithNgs() && haveNativeAd(); }
    bool canShowOptAD();
    void showOptAD(int x, int y, int width, int height);
    void hideOptAD();
    bool haveDevAd();
    void clickDevAd();
    void showOnLoadAd();

    bool canPlayVideo();
    /// The end arrives later, as ENotify_Finish_WatchVideo.
    void playVideo();

    /// Where to write the next photo; empty when there is no such place.
    std::string getCaptureImgPath();
    void flushCapturePicture(const std::string& path);
    /// Shares the latest photo. The host words the message itself.
    void share(const std::string& unusedText);
    void shareToEmail(const std::string& path);

    /// The host's "do you want to leave?" prompt.
    void exitAD();
    void comment();
    void showParentsMail();
    void showUmEvent(const std::string& event);
    bool isNetworkAvailable();
    bool isFindGooglePlay();
    bool isSubmitCheckEnviorment();

    static std::string getCurrTime();
    static bool isPhone() { return true; }
    static bool isIOS() { return false; }

private:
    HostValue call(const HostMethod& method, std::initializer_list<HostValue> arguments = {});
    HostValue callAd(const HostMethod& method, std::initializer_list<HostValue> arguments = {});
    HostValue callLogged(const HostMethod& method);

    std::unique_ptr<Host> host;
};

} // namespace game
