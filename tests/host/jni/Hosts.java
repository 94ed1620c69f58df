import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/** A host with every method. It writes down what it is asked. */
class FullHost {
    static final StringBuilder calls = new StringBuilder();
    static final List<WeakReference<String>> texts = new ArrayList<>();

    static native void finishWatchView();
    static native void finishgift(int coins);

    static boolean note(Object... arguments) {
        calls.append(new Throwable().getStackTrace()[1].getMethodName());
        for (Object argument : arguments) calls.append(',').append(argument);
        calls.append(' ');
        return true;
    }

    static String watched(String text) {
        texts.add(new WeakReference<>(text));
        return text;
    }

    static String takeCalls() {
        String all = calls.toString();
        calls.setLength(0);
        return all;
    }

    /** A text that outlives a collection is still held by a native reference. */
    static int textsStillHeld() {
        System.gc();
        return (int) texts.stream().filter(text -> text.get() != null).count();
    }

    static void showBannerAD() { note(); }
    static void hideBannerAD() { note(); }
    static int GetBannerHeight() { return 42; }
    static void share() { note(); }
    static void comment() { note(); }
    static void sendEmail(String path) { note(watched(path), path.codePointCount(0, path.length())); }
    static String getCaptureImgPath() { return watched(new String("/Bilder/grüß 🛒.jpg")); }
    static void showPopAD() { note(); }
    static void ExitAD() { note(); }
    static void flushCameraEnviroment(String path) { note(watched(path)); }
    static boolean canShowOptAD() { return note(); }
    static void showOptAD(int x, int y, int w, int h) { note(x, y, w, h); }
    static void hideOptAD() { note(); }
    static void showParentsMail() { note(); }
    static boolean isNetworkAvailable() { return note(); }
    static void playRewardVideo() { finishWatchView(); finishgift(7); }
    static boolean canPlayVideo() { return note(); }
    static boolean checkPlayServices() { return note(); }
    static boolean isNativeLoaded() { return note(); }
    static void showNativeAd() { note(); }
    static void showNativeAdForLoading() { note(); }
    static void hideNativeAd() { note(); }
    static boolean isDevAdSwitch() { return note(); }
    static void devAdClick() { note(); }
    static boolean isNativeWithPop() { return note(); }
    static boolean canGoolge() { return note(); }
    static void showNativeAdWithRect(int x, int y, int w, int h, int flag) { note(x, y, w, h, flag); }
    static void censusEventTimes(String event) { note(watched(event)); }
    static void showOnLoadAds() { note(); }
}

class EmptyHost {}

class FaultyHost {
    static String getCaptureImgPath() { return null; }
    static int GetBannerHeight() { throw new IllegalStateException(); }
    static void canPlayVideo(int wrongSignature) {}
}
