// What the menu over the game scene shows beside its boards: which menu, its buttons folded or not, the way
// back and the offers.
#include "Classes/WindowTable.h"
#include "Classes/hall/HallForm.h"
#include "Classes/ui/NavMenuForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"
#include "tests/robot/shows/PerScreen.h"

namespace game {
namespace {

/// The buttons that fold out of the hall's menu, and into it.
constexpr const char* kFoldingButtons[] = {"Btn_Home", "Btn_Shop", "Btn_Capture"};

const WindowRow* rowOf(Robot& robot) { return findWindow(robot.window()); }

/// Whether the offer's animation is the gift box's or the mini-game's, by its clips; nothing for another.
std::optional<bool> isGift(const std::string& clip) {
    if (clip.starts_with("liwuhe_")) return true;
    if (clip.starts_with("xiaoyouxi_")) return false;
    return {};
}

/// The menu asks the host for a video every two seconds of its time, beginning as the video of its button starts.
constexpr double kSecondsBetweenVideoChecks = 2;
/// A button acts this long after its tap.
constexpr double kSecondsBeforeAButtonActs = 0.2;

/// The video-reward sign of one menu as the robot follows it, by what the child and the host did: the child taps the
/// video button, whose video starts the checks; once the host has a video, a check shows the sign; a window that
/// lays out the offers hides it, and once shown it stays hidden, its checks over.
struct VideoSign {
    enum Step { Untapped, Tapped, Checking, Ready, Shown, Gone, Unknown };
    Step step = Untapped;
    /// The menu's time, which runs while the robot glances at it, and that of the last step.
    double ran = 0, since = 0;
    double sceneRan = -1, glance = -1;
    std::size_t eventsRead = 0;
    int taps = 0;
    WINDOW_ID window = WINDOW_ID_NONE;
};

/// Whether the window lays out the offers as it comes, by the window table, the game's data.
bool laysOutOffers(WINDOW_ID window) {
    const WindowRow* row = findWindow(window);
    return row && row->adPlace != AdPlace::Hidden;
}

/// Whether the sign must show by the child's taps, the host's answers and the windows since; none where the robot
/// cannot tell, as when a window came while a check may have shown it.
std::optional<bool> signWanted(Robot& robot, VideoSign& sign, const NavMenuForm& menu) {
    const Ledger& books = robot.ledger();
    const HostVideos& host = *books.hostVideos;
    const bool followed = sign.glance >= 0 && robot.gameSeconds() - sign.glance <= kLongestGlance;
    if (followed) sign.ran += robot.sceneRunSeconds() - sign.sceneRan;
    sign.glance = robot.gameSeconds();
    sign.sceneRan = robot.sceneRunSeconds();
    const auto go = [&](VideoSign::Step step) {
        sign.step = step;
        sign.since = sign.ran;
    };
    if (books.videoAdMenu.contains(menu) && sign.step <= VideoSign::Tapped && sign.taps < books.videoAdTaps) {
        go(VideoSign::Tapped);
        sign.taps = books.videoAdTaps;
        sign.eventsRead = books.videoEventsBeforeTap;
    }
    if (sign.step != VideoSign::Untapped && !host.heard) go(VideoSign::Unknown);
    for (; sign.eventsRead < host.events.size(); ++sign.eventsRead) {
        const HostVideos::Event event = host.events[sign.eventsRead];
        if (sign.step == VideoSign::Tapped && event == HostVideos::Played) go(VideoSign::Checking);
        if (sign.step == VideoSign::Checking && event == HostVideos::Ready) go(VideoSign::Ready);
        // The menu may have asked while the host had none.
        if (sign.step == VideoSign::Ready && event == HostVideos::NotReady) go(VideoSign::Unknown);
    }
    // A button acts a moment after its tap, and not at all when a mini-game came in that moment: the button can
    // then be tapped again.
    if (sign.step == VideoSign::Tapped && sign.ran - sign.since > kSecondsBeforeAButtonActs + 2 * kLongestGlance)
        go(VideoSign::Untapped);
    if (sign.step == VideoSign::Ready && sign.ran - sign.since >= kSecondsBetweenVideoChecks) go(VideoSign::Shown);
    if (const WINDOW_ID now = robot.window(); now != sign.window) {
        sign.window = now;
        if (laysOutOffers(now) && sign.step == VideoSign::Shown) go(VideoSign::Gone);
        if (laysOutOffers(now) && sign.step == VideoSign::Ready) go(VideoSign::Unknown);
    }
    switch (sign.step) {
    case VideoSign::Ready:
    case VideoSign::Unknown: return {};
    case VideoSign::Shown: return true;
    default: return false;
    }
}

const Shows<NavMenuForm> menuShows({
    {"which menu", "the hall's menu in the hall, a station's menu on every other window",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         const WindowRow* row = rowOf(robot);
         if (!row) return {};
         const bool hall = isSeen(partOf(robot, menu, "Panel_HallMenu"));
         const bool station = isSeen(partOf(robot, menu, "Panel_GameMenu"));
         if (hall == station) return hall ? "shows both menus" : "shows neither menu";
         if (hall != (row->menu == MenuKind::Hall)) return hall ? "shows the hall's menu" : "shows a station's menu";
         return {};
     }},
    {"the back button", "on a station's menu, but at the till; none where the window has no menu",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         const WindowRow* row = rowOf(robot);
         const Node& back = partOf(robot, menu, "Btn_Back");
         if (!row || row->menu == MenuKind::Hall || !isStill(back, menu)) return {};
         return unlessEqual(isSeen(back), row->menu == MenuKind::Station && row->id != WINDOW_ID_CHECKOUT);
     }},
    {"the hall's menu folded or open", "either the open button alone, or the close button with every button folded out",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         Node& hallMenu = partOf(robot, menu, "Panel_HallMenu");
         // A button tapped leads to a question or a window that stands over the hall.
         const Node* hall = findForm<HallForm>(WINDOW_ID_HALL);
         if (!hall || robot.topScreen() != hall || !isSeen(hallMenu)) return {};
         // Judged once the buttons have stopped folding; the open and the close button turn at once.
         for (const char* name : {"Btn_Home", "Btn_Shop", "Btn_Capture", "Btn_SoundOn", "Btn_SoundOff", "Btn_Skin"}) {
             if (!isStill(partOf(robot, menu, name), menu)) return {};
         }
         const bool open = isSeen(partOf(robot, menu, "Btn_Close"));
         if (open == isSeen(partOf(robot, menu, "Btn_Open"))) return "shows both the open and the close button";
         for (const char* name : kFoldingButtons) {
             if (isSeen(partOf(robot, menu, name)) != open)
                 return format("%s %s", open ? "leaves folded" : "leaves out", name);
         }
         const bool soundShown =
             isSeen(partOf(robot, menu, "Btn_SoundOn")) || isSeen(partOf(robot, menu, "Btn_SoundOff"));
         if (soundShown != open) return open ? "leaves the sound button folded" : "leaves out the sound button";
         if (!isSeen(partOf(robot, menu, "Btn_Skin"))) return "hides the skin button";
         return {};
     }},
    {"the offers", "on every window that has room for them, and on no other",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         const WindowRow* row = rowOf(robot);
         if (!row) return {};
         return unlessEqual(isSeen(partOf(robot, menu, "Panel_AdLayout")), row->adPlace != AdPlace::Hidden);
     }},
    {"the turning offer", "the animation of a gift box or of a mini-game, once one has come",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         Node& block = partOf(robot, menu, "Panel_AdBlock");
         if (!isSeen(block) || !isSeen(partOf(robot, menu, "Panel_AdLayout"))) return {};
         const Skeleton* animation = firstOfKind<Skeleton>(block);
         if (!animation) return "shows an empty place";
         if (!isGift(animation->currentAnimation())) return format("plays %s", animation->currentAnimation().c_str());
         return {};
     }},
    {"the video-reward sign",
     "hidden until the child has tapped the video button, and its video has started; then, once the host has a "
     "video, shown within the two seconds of a check, until a window lays out the offers",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         auto& sign = memoryPer<VideoSign>(menu);
         const bool seen = isSeen(partOf(robot, menu, "Img_VideoReward"));
         const std::optional<bool> wanted = signWanted(robot, sign, menu);
         if (!wanted || seen == *wanted) return {};
         if (*wanted) return "does not show, though the host has had a video for a check";
         switch (sign.step) {
         case VideoSign::Untapped: return "shows before the video button was tapped";
         case VideoSign::Tapped: return "shows before the video button's video has started";
         case VideoSign::Checking: return "shows before the host had a video";
         default: return "shows again after a window laid out the offers";
         }
     }},
});

} // namespace
} // namespace game
