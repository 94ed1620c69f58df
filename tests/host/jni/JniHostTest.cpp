// The bridge in a real Java virtual machine, against the classes of Hosts.java.
#include "host/jni/JniHost.h"
#include "Classes/Entity/Permission.h"
#include "Classes/services/NotificationNames.h"
#include "Classes/services/ZanSDK.h"

#include <gtest/gtest.h>

// The virtual machine uses these signals itself, and never gives its memory back.
extern "C" const char* __asan_default_options() { return "handle_segv=0:handle_sigfpe=0:detect_leaks=0"; } // NOLINT

namespace game {
namespace {

// A process can create a Java virtual machine only once, and nothing here destroys it, so each
// test needs a process of its own.
struct Jni : testing::Test {
    void SetUp() override {
        // JNI declares the option text as a plain char pointer, hence the casts. The second option
        // makes the machine check the arguments and the state of every JNI call.
        JavaVMOption options[] = {{const_cast<char*>("-Djava.class.path=" HOSTS_JAR), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        // The 2 must match the number of options. JNI_FALSE makes an option that the machine does
        // not know an error instead of passing over it.
        JavaVMInitArgs arguments{JNI_VERSION_1_6, 2, options, JNI_FALSE};
        ASSERT_EQ(JNI_CreateJavaVM(&machine, reinterpret_cast<void**>(&env), &arguments), JNI_OK);
        KeyValueStore::instance().setBool(kShowAdKey, true);
    }
    // An exception thrown by a Java method must be cleared by the bridge; one still pending here
    // fails the test.
    void TearDown() override { EXPECT_FALSE(env->ExceptionCheck()); }

    // The class must exist, since connect gives null for an unknown one and the result is
    // dereferenced. The SDK owns the host, so the reference holds only until another host is set.
    Host& connect(const char* className) {
        auto host = jni::JniHost::connect(machine, className);
        Host& connected = *host;
        sdk.setHost(std::move(host));
        return connected;
    }

    /// Returns how many questions were answered with yes.
    int callEverything() {
        for (const auto action :
             {&ZanSDK::showBannerAD, &ZanSDK::hideBannerAD, &ZanSDK::comment, &ZanSDK::showPopAD, &ZanSDK::exitAD,
              &ZanSDK::hideOptAD, &ZanSDK::showParentsMail, &ZanSDK::showNativeAd, &ZanSDK::showNativeAdForLoading,
              &ZanSDK::hideNativeAd, &ZanSDK::clickDevAd, &ZanSDK::showOnLoadAd, &ZanSDK::playVideo}) {
            (sdk.*action)();
        }
        sdk.share("not passed");
        // The cart takes four bytes in UTF-8 but six in the modified UTF-8 of JNI's own string
        // functions, so text handed over byte for byte would arrive damaged.
        sdk.shareToEmail("ü🛒");
        sdk.flushCapturePicture("a.jpg");
        sdk.showUmEvent("UMEVENT_GIFT");
        sdk.showOptAD(1, 2, 3, 4);
        sdk.showNativeAdWithRect(-1, 2, 3, 4, 5);
        int yeses = 0;
        for (const auto question :
             {&ZanSDK::canShowOptAD, &ZanSDK::isNetworkAvailable, &ZanSDK::canPlayVideo, &ZanSDK::isFindGooglePlay,
              &ZanSDK::haveNativeAd, &ZanSDK::haveDevAd, &ZanSDK::isNativeWithNgs, &ZanSDK::isSubmitCheckEnviorment}) {
            // Each answer adds 0 or 1, so a host that agrees to all eight questions gives 8.
            yeses += (sdk.*question)();
        }
        return yeses;
    }

    JavaVM* machine = nullptr;
    JNIEnv* env = nullptr;
    ZanSDK& sdk = *ZanSDK::getInstance();
};

TEST_F(Jni, AHostWithEveryMethodIsReachedAndCallsBackAndNoReferenceLeaks) {
    Host& host = connect("FullHost");
    std::string heard;
    // The observers must be in place before callEverything, because the host calls back during it:
    // heard is compared without a frame in between.
    notifications::observe(&sdk, ENotify_Finish_WatchVideo, [&](Ref*) { heard += "video "; });
    notifications::observe(&sdk, ENotify_OfferWall_Reward,
                           [&](Ref* coins) { heard += std::to_string(static_cast<Integer*>(coins)->value); });

    EXPECT_EQ(callEverything(), 8);
    EXPECT_EQ(heard, "video 7");
    EXPECT_EQ(sdk.getBannerHeight(), 42);
    EXPECT_EQ(sdk.getCaptureImgPath(), "/Bilder/grüß 🛒.jpg");
    // The names are those of the Java side and often differ from the C++ ones: exitAD arrives as
    // ExitAD, clickDevAd as devAdClick. They are looked up by their exact spelling, odd ones
    // included. The text given to share does not appear, as that method takes none.
    EXPECT_EQ(
        std::get<std::string>(host.call({"takeCalls", "()Ljava/lang/String;"}, {})),
        "showBannerAD hideBannerAD comment showPopAD ExitAD hideOptAD showParentsMail showNativeAd "
        "showNativeAdForLoading "
        "hideNativeAd devAdClick showOnLoadAds share sendEmail,ü🛒,2 flushCameraEnviroment,a.jpg "
        "censusEventTimes,UMEVENT_GIFT showOptAD,1,2,3,4 showNativeAdWithRect,-1,2,3,4,5 canShowOptAD "
        "isNetworkAvailable canPlayVideo checkPlayServices isNativeLoaded isDevAdSwitch isNativeWithPop canGoolge ");
    // Asked last, after all the calls that passed texts to Java.
    EXPECT_EQ(std::get<int>(host.call({"textsStillHeld", "()I"}, {})), 0);
}

TEST_F(Jni, AHostWithNoMethodsOrFaultyOnesGivesTheDefaults) {
    // An unknown class gives null and must leave no exception behind, or the calls that follow
    // would fail.
    EXPECT_EQ(jni::JniHost::connect(machine, "NoSuchHost"), nullptr);
    // A missing method and a failing one must look the same to the game: every question is
    // answered no, the banner is 100 high and the path is empty.
    for (const char* className : {"EmptyHost", "FaultyHost"}) {
        connect(className);
        EXPECT_EQ(callEverything(), 0);
        EXPECT_EQ(sdk.getBannerHeight(), 100);
        EXPECT_EQ(sdk.getCaptureImgPath(), "");
    }
}

} // namespace
} // namespace game
