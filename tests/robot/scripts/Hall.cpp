// The title screen, the hall's whole day, and the screens that come up in it.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Player.h"
#include "Classes/Entity/Progress.h"
#include "Classes/WindowTable.h"
#include "Classes/hall/BuySuccessForm.h"
#include "Classes/hall/CelebrateForm.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/RewardForm.h"
#include "Classes/hall/SkinForm.h"
#include "Classes/hall/StasticForm.h"
#include "Classes/hall/UnlockItemForm.h"
#include "Classes/ui/AlertDialog.h"
#include "Classes/ui/ForceGuideForm.h"
#include "Classes/ui/HomeForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/scripts/Effects.h"
#include "tests/robot/scripts/Lingers.h"

namespace game {
namespace {

/// The time of day as a clock prints it: "08/05".
std::string timeOfDay() {
    const std::tm now = localTime();
    return format("%02d/%02d", now.tm_hour, now.tm_min);
}

/// The time that the robot saw printed on the card in the morning, with the hall and the day it was printed in.
struct ClockedIn {
    int day = 0;
    std::string time;
};

/// Pulls the time card down into the clock, which prints the time of day on it. In the evening the card shows the
/// time printed in the morning above, unless someone else clocked in since.
bool punchCard(Robot& robot, const HallForm& hall) {
    Widget* page = robot.reachable("Img_CheckIn_Page");
    if (!page) return false;
    robot.shot("time-clock", 1.2f);
    const RefPtr<Node> card = page;
    auto& clockedIn = memoryOf<ClockedIn>(hall);
    auto* morning = page->find<Label>("Label_CheckIn_Time");
    const bool isEvening = morning->isVisible();
    if (isEvening && clockedIn.day == currentDay()) {
        robot.expect(
            morning->string() == clockedIn.time, "clocking out",
            format("the card shows %s for the morning, not %s", morning->string().c_str(), clockedIn.time.c_str()));
    }
    const std::string before = timeOfDay();
    const int stamps = played(robot, "clock_stamps");
    robot.drag(page, page->worldPosition() - Vec2{0, 160});
    robot.expect(hasPlayedSince(robot, "clock_stamps", stamps) && !page->isTouchEnabled(), "pulling the time card down",
                 "the clock did not stamp it");
    Label* printed = isEvening ? page->find<Label>("Label_CheckOut_Time") : morning;
    // Printed a moment after the pull, in the same minute or the next.
    const auto showsTime = [&] {
        return printed->isVisible() && (printed->string() == before || printed->string() == timeOfDay());
    };
    expectSoon(robot, showsTime, "pulling the time card down", "the card does not show the time of day", 4);
    if (!isEvening) clockedIn = {currentDay(), printed->string()};
    robot.shot("time-clock-stamped", 1.2f);
    return true;
}

/// The spots of the mess, and the tool that takes them away.
struct Mess {
    Node* spots;
    Widget* tool;
};

std::vector<Node*> spotsLeft(const Mess& mess) {
    std::vector<Node*> left;
    for (const auto& spot : mess.spots->children()) {
        if (spot->nodeIndex() > 0) left.push_back(spot.get());
    }
    return left;
}

/// Whether the spot shows, whole and opaque, as it lies before it is wiped.
bool lies(const Node* spot) { return spot->isShown() && spot->opacity() == kOpaque && spot->scale().x == 1; }
/// Whether anything of the spot can be seen.
bool isInSight(const Node* spot) { return spot->isShown() && spot->opacity() > 0 && spot->scale().x > 0; }

/// Wipes the first spot and lets go, then wipes the rest. Each spot that the tool passes goes from sight, and
/// what is left after the first pass lies there still, waiting for the second.
bool clean(Robot& robot, HallForm& hall) {
    const bool isWet = hall.find("Panel_Water")->isShown();
    const Mess mess{hall.find(isWet ? "Panel_Water" : "Panel_Dirty"),
                    robot.reachable(isWet ? "Img_Mop" : "Img_Cleaner")};
    if (!mess.tool) return false;
    robot.shot("cleaning", 1.3f);
    const std::string move = format("cleaning with the %s", isWet ? "mop" : "cleaner");
    const Vec2 home = hall.find("Img_Dot1_Prop")->position();
    const bool stopsHalfway = spotsLeft(mess).size() > 1;
    if (!robot.grab(mess.tool)) return true;
    std::vector<RefPtr<Node>> wiped;
    for (Node* spot : spotsLeft(mess)) {
        if (!lies(spot)) continue; // Taken on the way to another.
        robot.slideTo(spot->worldPosition() + Vec2{0, 30});
        if (lies(spot)) {
            // The tool follows the finger, and cleans with its head.
            const Vec2 head = mess.tool->find("Panel_Collision")->worldBox().center() - mess.tool->worldPosition();
            const Size window = Director::instance().winSize();
            const Vec2 to = spot->worldBox().center() - head;
            robot.slideTo({std::clamp(to.x, 1.f, window.width - 1), std::clamp(to.y, 1.f, window.height - 1)});
        }
        wiped.emplace_back(spot);
        if (stopsHalfway) break;
    }
    robot.letGo();
    expectSoon(
        robot, [&] { return std::ranges::none_of(wiped, [](const auto& spot) { return isInSight(spot.get()); }); },
        move, "a spot that the tool went over is still to be seen");
    if (spotsLeft(mess).empty()) {
        robot.expect(!mess.tool->isTouchEnabled(), move, "the tool can still be taken on a clean floor");
        expectSoon(
            robot, [&] { return !hall.find("Panel_Clearing")->isVisible(); }, move, "the cleaning does not end");
        robot.cleaningTools.insert(mess.tool->name());
        return true;
    }
    expectSoon(
        robot, [&] { return standsAt(mess.tool, home) && !mess.tool->hasActions(); }, move,
        "the tool did not go back when let go");
    const auto& spots = mess.spots->children();
    robot.expect(std::ranges::any_of(spots, [](const auto& spot) { return lies(spot.get()); }), move,
                 "every spot has gone, though the tool went over only some");
    return true;
}

/// A little more than the hall waits after the day's last work before it shows the door sign.
constexpr float kDoorSignDelay = 1.2f;

/// How many departments the hall marks with the "!" of a work still to be done.
int worksMarked(HallForm& hall) {
    const auto& marks = hall.find("Panel_Tips")->children();
    return static_cast<int>(std::ranges::count_if(
        marks, [](const auto& mark) { return dynamic_cast<const Skeleton*>(mark.get()) && mark->isShown(); }));
}

/// Whether a tap on a department's area, the toddler's say, is still about to open its window.
bool isAreaOpening(const HallForm& hall) {
    return std::ranges::any_of(ItemList::getInstance()->getModules(), [&](const Module* department) {
        const Widget* area = hall.areaOfModule(department->ID);
        return area && area->hasActions();
    });
}

/// A department's window comes up after a tap on its area, or its lock does.
void expectOpened(Robot& robot, WINDOW_ID window, const std::string& move) {
    expectSoon(
        robot, [&] { return robot.window() == window || robot.window() == WINDOW_ID_LOCK_MODULE; }, move,
        format("window %d did not open", window), 5);
}

bool isTooDear(const Robot& robot, int moduleId) {
    const Module& department = *ItemList::getInstance()->getModuleByID(moduleId);
    return !robot.ledger().owns(department) && robot.ledger().coins < department.Price;
}

bool followTutorial(Robot& robot) {
    if (!ForceGuideForm::isBlocking()) return false;
    robot.shot("tutorial-button", 0.8f);
    lookAWhile(robot, *ForceGuideForm::current());
    if (robot.tap("Btn_Skin")) {
        expectSoon(
            robot, [] { return findForm<SkinForm>(WINDOW_ID_SKIN) != nullptr; }, "tapping the skin button",
            "the skin shop did not open", 3);
    }
    return true;
}

/// Enters a department that it has not played yet, to buy it if need be. Those that open only for a
/// customer are bought when one asks for them.
bool explore(Robot& robot, const HallForm& hall) {
    if (!robot.explores || Player::getInstance()->customer) return false;
    for (const Module* department : robot.inSomeOrder(ItemList::getInstance()->getModules())) {
        const auto id = static_cast<WINDOW_ID>(department->WindowID.front());
        const bool isNew = department->IsPrepareEnable && findWindow(id) && !robot.finishedWindows.contains(id);
        if (!isNew || department->ID == MODULE_CARTS || isTooDear(robot, department->ID)) continue;
        if (!robot.tap(hall.areaOfModule(department->ID))) continue;
        expectOpened(robot, id, format("tapping the %s", department->Name.c_str()));
        return true;
    }
    return false;
}

bool answerCustomer(Robot& robot, const HallForm& hall) {
    if (!robot.reachable("Btn_Enter")) return false;
    const RoleArmature* customer = Player::getInstance()->customer;
    robot.require(customer, "a customer's dialog is open, but nobody is the customer");
    robot.shot("customer-dialog", 0.3f);
    const int moduleId = customer->getModuleID();
    const bool refuses = isTooDear(robot, moduleId) || hall.getJobCount() + 1 == robot.jobToRefuse;
    if (!robot.tap(refuses ? "Btn_Exit" : "Btn_Enter")) return false;
    if (refuses) {
        expectSoon(
            robot, [] { return !Player::getInstance()->customer; }, "sending a customer away", "the customer stays");
    } else {
        expectOpened(robot, customer->targetWindowID,
                     format("taking a customer to window %d", customer->targetWindowID));
    }
    return true;
}

void pickCustomer(Robot& robot, const HallForm& hall) {
    const auto customers = robot.inSomeOrder(hall.getCustomers());
    const auto waiting = std::ranges::find_if(customers, &RoleArmature::isWaiting);
    if (waiting == customers.end() || Player::getInstance()->customer) return;
    const RoleArmature* customer = *waiting;
    robot.shot("hall-open", 4.5f);
    if (!robot.tap(customer->getBody())) return;
    expectSoon(
        robot, [&] { return Player::getInstance()->customer == customer && robot.reachable("Btn_Enter"); },
        "tapping a waiting customer", "no dialog asks where to take the customer", 3);
}

const Script<HallForm> hallScript([](Robot& robot, HallForm& hall) {
    // A department tapped before a visit to the mini-games opens after the return, over any other move.
    if (isAreaOpening(hall)) return;
    if (followTutorial(robot) || punchCard(robot, hall) || clean(robot, hall) || answerCustomer(robot, hall)) return;
    if (hall.seek("Panel_Board")) {
        const bool closes = hall.getGameStatus() == STATUS_FINISHED;
        robot.expect(closes || worksMarked(hall) == 0, "doing the day's works",
                     "the shop opens while a department of the day is still marked");
        robot.shot(closes ? "sign-closed" : "sign-open", 1.6f);
        if (!robot.tap(hall.find("Panel_Board")->find<Widget>("Btn_Close"))) return;
        expectSoon(
            robot, [&] { return !hall.seek("Panel_Board") && (closes || hall.getGameStatus() == STATUS_OPEN); },
            closes ? "closing the door sign at night" : "turning the door sign",
            "the card stays, or the shop stays shut", 3);
    } else if (hall.getGameStatus() == STATUS_PREPARING && !hall.getTodayWorks().empty()) {
        // The door sign comes a moment after the last work is done: a look first sees one that comes too early.
        robot.wait(kDoorSignDelay);
        if (hall.seek("Panel_Board")) return;
        robot.shot("hall-works", 0.4f);
        const Module* department = ItemList::getInstance()->getModuleByID(hall.getTodayWorks().front());
        if (robot.tap(hall.areaOfModule(department->ID))) {
            expectOpened(robot, static_cast<WINDOW_ID>(department->WindowID.front()),
                         format("tapping the %s for the day's work", department->Name.c_str()));
        }
    } else if (hall.getGameStatus() == STATUS_OPEN && !explore(robot, hall)) {
        pickCustomer(robot, hall);
    }
});

const Script<HomeForm> titleScript([](Robot& robot, HomeForm& title) {
    robot.shot("title", 1.8f);
    const RefPtr<Node> screen = &title;
    if (!robot.tap("Panel_StartBtn")) return;
    expectSoon(
        robot, [&] { return !title.isRunning(); }, "starting the game", "the title screen stays", 5);
});

const Script<CelebrateForm> celebrationScript([](Robot& robot, CelebrateForm& form) {
    robot.shot(form.mode == MODE_SELL ? "celebration-customer" : "celebration-assistant", 1.7f);
    const HallForm* hall = findForm<HallForm>(WINDOW_ID_HALL);
    const int jobs = hall->getJobCount();
    // Only an open shop has customers' jobs to count.
    const bool counts = form.mode == MODE_SELL && hall->getGameStatus() == STATUS_OPEN;
    // Its close button comes a second after the cheer, which a child may watch a while longer.
    lookAWhile(robot, form, 2.5f);
    if (!robot.tap("Btn_Close")) return;
    expectSoon(
        robot, [&] { return robot.window() == WINDOW_ID_HALL; }, "leaving the celebration", "the hall is not back", 4);
    robot.expect(!counts || hall->getJobCount() == jobs + 1, "leaving the celebration", "the job was not counted");
});

/// The gallery's name for a picture of the day's end: the first day's, and those of the days with more customers.
std::string statisticsShot(const Robot& robot, const std::string& name = "statistics") {
    const std::size_t customers = robot.ledger().jobs.size();
    return customers <= 2 ? name : format("%s-%zu-customers", name.c_str(), customers);
}

const Script<StasticForm> statisticsScript([](Robot& robot, StasticForm& form) {
    const RefPtr<Node> screen = &form;
    robot.shot(statisticsShot(robot), 1.2f);
    if (Widget* close = robot.reachable("Img_Close")) {
        // The stars drop in, and then stand long enough for the table of the statistics to judge them.
        constexpr float kStarsDropAndStand = 2;
        robot.wait(kStarsDropAndStand);
        if (!robot.tap(close)) return;
        return expectSoon(
            robot, [&] { return robot.reachable("Panel_Spine") != nullptr; }, "closing the day's statistics",
            "no gift box came", 3);
    }
    if (!robot.reachable("Panel_Spine")) return;
    robot.shot(statisticsShot(robot, "gift-box"), 1);
    // The day's pay, by the store's rules, for the customers that the robot saw served.
    const long long coins = robot.ledger().coins;
    const int pay = pays::forDay(robot.ledger().served());
    robot.tap("Panel_Spine");
    const Label* board = robot.scene().seek<Label>("Label_Coin");
    expectSoon(
        robot, [&] { return board && board->string() == format("%lld", std::min(coins + pay, 99999LL)); },
        "opening the gift box", format("the coin board does not show the %d coins of the day", pay), 4);
    robot.shot(statisticsShot(robot, "gift-box-open"), 1);
});

// Whatever is asked, the robot would rather go on with what it was doing.
const Script<AlertDialog> messageScript([](Robot& robot, AlertDialog& dialog) {
    lookAWhile(robot, dialog, 1);
    robot.tap("Btn_OK") || robot.tap("Btn_No") || robot.tap("Btn_Close");
});

/// The gallery's name for an announcement, by what it announces; the offer wall's has a shot of its own.
std::string announcementShot(const BuySuccessForm& form) {
    const Node* opener = form.parent();
    if (const auto* offer = dynamic_cast<const UnlockItemForm*>(opener)) {
        const auto* name = const_cast<UnlockItemForm*>(offer)->seek<ImageView>("Img_Label");
        const bool isDress = name && name->picture().name() == "imgs/unlockitem/ui_btn_newdress.png";
        return isDress ? "bought-dress" : "bought-department";
    }
    if (dynamic_cast<const SkinForm*>(opener)) return "bought-floor";
    if (dynamic_cast<const RewardForm*>(opener)) return "coin-shop-paid";
    return "";
}

/// Taking the reward closes it.
const Script<BuySuccessForm> rewardScript([](Robot& robot, BuySuccessForm& form) {
    const RefPtr<Node> screen = &form;
    // A department tapped in the hall before the reward came opens under it in a moment, and its loading screen
    // would take the finger in the middle of the tap.
    const auto* hall = findForm<HallForm>(WINDOW_ID_HALL);
    if (robot.window() == WINDOW_ID_HALL && hall && isAreaOpening(*hall)) return;
    if (form.children().empty()) return;
    // The promotion corner's own form of it, after a video: the choice that it opened.
    if (robot.window() == WINDOW_ID_PROMOTION) robot.shot("promotion-unlocked", 0.5f);
    if (const std::string shot = announcementShot(form); !shot.empty()) robot.shot(shot, 1);
    // A child looks at what it has got, at least for as long as the announcement's table needs to judge its picture.
    constexpr float kLongLook = 1.5f, kShortestLook = 0.6f;
    lookAWhile(robot, form, kLongLook, kShortestLook);
    if (!robot.tap(&robot.as<Widget>(form.children().front().get(), "taking a reward"))) return;
    expectSoon(
        robot, [&] { return !form.isRunning(); }, "taking a reward", "it stays", 2);
});

} // namespace
} // namespace game
