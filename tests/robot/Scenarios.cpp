// The runs that the robot can be asked for: one window, whole days, and a tour of the small screens.
#include "Classes/Entity/Progress.h"
#include "Classes/Entity/SaveManage.h"
#include "Classes/WindowTable.h"
#include "Classes/hall/BuySuccessForm.h"
#include "Classes/ui/AlertDialog.h"
#include "Classes/ui/ForceGuideForm.h"
#include "Classes/ui/LoadingForm.h"
#include "Classes/ui/NavMenuForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

void playWindow(Robot& robot, int number) {
    const auto id = static_cast<WINDOW_ID>(number);
    robot.require(findWindow(id) && id != WINDOW_ID_HALL, format("there is no window %d to open", number));
    robot.launchIntoHall();
    robot.openWindow(id, static_cast<int>(robot.seed % kRoleCount));
    robot.playUntil([&] { return robot.window() != id; }, "the window was not left");
    robot.require(robot.sounds->loops.empty(), "a looped sound has outlived its screen");
}

std::vector<int> windows() {
    std::vector<int> ids;
    for (const WindowRow& row : windowTable()) {
        if (row.create) ids.push_back(row.id);
    }
    return ids;
}

/// Enough to earn every department and to meet a customer for each.
constexpr int kDaysToSeeEverything = 12;

void playDays(Robot& robot, int days) {
    robot.explores = true;
    // The bar between two windows, halfway.
    const Robot::Supervision halfway(robot, [&robot] {
        auto* loading = findForm<GameSceneLoadingForm>(WINDOW_ID_GAME_SCENE_LOADING);
        const auto* bar = loading ? loading->seek<Slider>("Slider_Loading") : nullptr;
        if (bar && bar->percent() >= 50) robot.shot("loading-window");
    });
    robot.launch();
    robot.shot("loading", 0.6f);
    for (int day = 1; day <= days; ++day) {
        robot.nowDoing(format("playing day %d", day));
        robot.playUntil([&] { return robot.ledger().day > day; }, "the day did not advance");
    }
    robot.playUntil([&] { return robot.window() == WINDOW_ID_NONE; }, "the night did not come");
    robot.shot("night", 1.2f);
    robot.shot("dawn", 1.9f);
    robot.waitUntil([&] { return robot.window() == WINDOW_ID_HALL; }, "the hall did not open after the night");
    if (days < kDaysToSeeEverything) return;
    for (const WindowRow& row : windowTable()) {
        const bool isStation = row.id >= WINDOW_ID_VEGATABLE_SUPPLY && row.id <= WINDOW_ID_BARROW;
        robot.require(!isStation || robot.finishedWindows.contains(row.id),
                      format("window %d was never finished", row.id));
    }
    robot.require(robot.cleaningTools.size() == 2, "the floor was never cleaned with both tools");
}

/// The first day with three customers, and a day of ten or more with the most customers a day brings, from a save
/// set by hand as a child would have it by then, with no coins to spend: the robot sends away whoever wishes for a
/// department it cannot buy. The gallery keeps the end of each day, and the hall of the later one.
void playLaterDay(Robot& robot, int day) {
    constexpr int kFirstDayOfTen = 10;
    SaveManage::getInstance()->setBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, true);
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_GAME_DAYS, day);
    robot.ledger().day = day;
    robot.shotName = [day](const std::string& name) -> std::string {
        if (name.ends_with("-customers") && !name.starts_with("gift-box-") == !name.starts_with("gift-box-open-"))
            return name;
        return day >= kFirstDayOfTen && name == "hall-open" ? format("hall-day-%d", day) : "";
    };
    robot.launch();
    robot.nowDoing(format("playing day %d", day));
    robot.playUntil([&] { return robot.ledger().day > day; }, "the day did not end");
    robot.playUntil([&] { return robot.window() == WINDOW_ID_NONE; }, "the night did not come");
    robot.waitUntil([&] { return robot.window() == WINDOW_ID_HALL; }, "the hall did not open after the night");
    robot.require(robot.ledger().jobs.empty(), "the next day starts with jobs done");
}

void tourSmallScreens(Robot& robot, int) {
    robot.launch();
    // The host's three screens, in an order of the seed's.
    const std::vector<std::function<void()>> hostScreens{
        [&] {
            robot.waitAndTap("Btn_Parent");
            robot.shot("host-parents");
            robot.wait(1); // Long enough to be looked over, as a parent reads it.
            robot.waitAndTap("Btn_OK");
        },
        [&] {
            robot.waitUntil([&] { return robot.reachable("Btn_Parent"); }, "the title did not come");
            robot.pressBackKey();
            robot.shot("host-exit", 0.4f);
            robot.wait(1);
            robot.waitAndTap("Btn_No");
        },
        [&] {
            // The title's sound button, switched and switched back.
            robot.waitUntil([&] { return robot.reachable("Btn_Parent"); }, "the title did not come");
            const bool on = robot.ledger().sound.isOn();
            robot.waitAndTap(on ? "Btn_SoundOn" : "Btn_SoundOff");
            robot.expect(robot.reachable(on ? "Btn_SoundOff" : "Btn_SoundOn"), "switching the sound on the title",
                         "it did not switch");
            robot.shot(on ? "title-sound-off" : "title-sound-on", 1.5f); // Once the name has come.
            robot.wait(0.6f);
            robot.waitAndTap(on ? "Btn_SoundOff" : "Btn_SoundOn");
        },
        [&] {
            ZanSDK::getInstance()->playVideo();
            robot.shot("host-video", 1.3f);
            robot.waitUntil([] { return !Director::instance().overlay(); }, "the video did not end", 5);
        },
    };
    for (const auto& visit : robot.inSomeOrder(hostScreens)) visit();
    robot.playUntil([&] { return robot.reachable("Img_Mop") || robot.reachable("Img_Cleaner"); },
                    "the hall's tools did not come within reach");

    const auto isThere = [&](const char* name) { return [&robot, name] { return robot.reachable(name) != nullptr; }; };
    // The menu opens, switches the sound off and on, closes, and opens again to leave for the title.
    robot.waitAndTap("Btn_Open");
    expectSoon(robot, isThere("Btn_Home"), "opening the menu", "its buttons do not show");
    robot.shot("menu", 1);
    const bool soundWasOn = robot.reachable("Btn_SoundOn") != nullptr;
    robot.waitAndTap(soundWasOn ? "Btn_SoundOn" : "Btn_SoundOff");
    expectSoon(robot, isThere(soundWasOn ? "Btn_SoundOff" : "Btn_SoundOn"), "switching the sound",
               "the button did not turn");
    robot.shot(soundWasOn ? "menu-sound-off" : "menu-sound-on", 0.6f);
    robot.waitAndTap(soundWasOn ? "Btn_SoundOff" : "Btn_SoundOn");
    expectSoon(robot, isThere(soundWasOn ? "Btn_SoundOn" : "Btn_SoundOff"), "switching the sound back",
               "the button did not turn");
    robot.wait(1); // The menu takes no tap while its buttons move.
    robot.waitAndTap("Btn_Close");
    expectSoon(
        robot, [&] { return robot.reachable("Btn_Open") && !robot.reachable("Btn_Home"); }, "closing the menu",
        "it stays open");
    robot.wait(1.5f); // The buttons fold for a while: the menu takes no tap until they have.
    robot.waitAndTap("Btn_Open");
    robot.waitAndTap("Btn_Home");
    expectSoon(
        robot, [] { return shownOnTop<AlertDialog>() != nullptr; }, "going home from the menu",
        "nothing asks whether to leave the day");
    robot.shot("message", 1);
    robot.waitAndTap("Btn_No");
    expectSoon(
        robot, [&] { return !shownOnTop<AlertDialog>() && robot.window() == WINDOW_ID_HALL; }, "staying in the day",
        "the message stays, or the hall has gone");
    robot.wait(0.5f);
    AlertDialog::createRateDialog({})->show();
    robot.shot("message-rate", 0.5f);
    robot.waitAndTap("Btn_RATE");
    expectSoon(
        robot, [] { return !shownOnTop<AlertDialog>(); }, "rating the game", "the message stays");
    const long long coins = robot.ledger().coins;
    finishgift(25);
    expectSoon(
        robot, [&] { return boardShows(robot, coins + 25); }, "an offer wall's payment",
        "the coins were not added once");
    robot.shot("reward", 1.1f);
    robot.waitUntil([] { return shownOnTop<BuySuccessForm>() != nullptr; },
                    "the offer wall's payment was not announced", 1);
    const RefPtr<BuySuccessForm> announcement = shownOnTop<BuySuccessForm>();
    robot.tap(&robot.as<Widget>(announcement->children().front().get(), "taking the announcement away"));
    robot.waitUntil([&] { return !announcement->isRunning(); }, "the announcement stays");

    // The menu's video button plays a video, and the sign of a video's reward comes once the host has one again. The
    // video comes a moment after the tap and lasts three seconds; the menu asks the host for a video every two
    // seconds, and the sign stays until a window lays out the offers.
    constexpr double kSecondsToTheVideo = 2, kSecondsUntilItHasEnded = 5;
    constexpr float kSecondsBetweenTheMenusChecks = 2, kSecondsToTheSign = kSecondsBetweenTheMenusChecks + 0.5f;
    robot.waitAndTap("Img_VideoAd");
    expectSoon(
        robot, [] { return Director::instance().overlay() != nullptr; }, "tapping the menu's video button",
        "no video came", kSecondsToTheVideo);
    robot.waitUntil([] { return !Director::instance().overlay(); }, "the video did not end", kSecondsUntilItHasEnded);
    robot.wait(kSecondsToTheSign);
    robot.expect(isThere("Img_VideoReward")(), "watching the menu's video", "no sign of a video's reward came");
}

const bool registered =
    Scenario::add({"window", "window ID   plays that window to its end", playWindow, windows}) &&
    Scenario::add({"days", "days N      plays N days from a fresh install", playDays, [] { return std::vector{1}; }}) &&
    Scenario::add({"later", "later N     plays day N, from a save set by hand", playLaterDay,
                   [] {
                       return std::vector{3, 10};
                   }}) &&
    Scenario::add({"tour", "tour        visits the menu, the messages and the host's screens", tourSmallScreens,
                   [] { return std::vector{0}; }});

} // namespace
} // namespace game
