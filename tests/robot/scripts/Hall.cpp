// The title screen, the hall's whole day, and the screens that come up in it.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Player.h"
#include "Classes/Entity/Progress.h"
#include "Classes/WindowTable.h"
#include "Classes/hall/BuySuccessForm.h"
#include "Classes/hall/CelebrateForm.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/StasticForm.h"
#include "Classes/ui/AlertDialog.h"
#include "Classes/ui/ForceGuideForm.h"
#include "Classes/ui/HomeForm.h"
#include "tests/robot/Robot.h"

namespace game {
namespace {

bool punchCard(Robot& robot) {
    const Widget* page = robot.reachable("Img_CheckIn_Page");
    if (!page) return false;
    robot.shot("time-clock", 1.2f);
    robot.drag(page, page->worldPosition() - Vec2{0, 160});
    robot.shot("time-clock-stamped", 3.7f);
    return true;
}

bool clean(Robot& robot, HallForm& hall) {
    const bool isWet = hall.find("Panel_Water")->isShown();
    const Widget* tool = robot.reachable(isWet ? "Img_Mop" : "Img_Cleaner");
    if (!tool) return false;
    robot.shot("cleaning", 1.3f);
    if (!robot.grab(tool)) return true;
    for (const auto& spot : hall.find(isWet ? "Panel_Water" : "Panel_Dirty")->children()) {
        if (spot->nodeIndex() > 0) robot.slideTo(spot->worldPosition() + Vec2{0, 30});
    }
    robot.letGo();
    return true;
}

bool isTooDear(int moduleId) {
    return Permission::getInstance()->isModuleLocked(moduleId) &&
           coinBalance() < ItemList::getInstance()->getModuleByID(moduleId)->Price;
}

bool followTutorial(Robot& robot) {
    if (!ForceGuideForm::isBlocking()) return false;
    robot.shot("tutorial-button", 0.8f);
    robot.tap("Btn_Skin");
    return true;
}

/// Enters a department that it has not played yet, to buy it if need be. Those that open only for a
/// customer are bought when one asks for them.
bool explore(Robot& robot, const HallForm& hall) {
    if (!robot.explores || Player::getInstance()->customer) return false;
    for (const Module* department : ItemList::getInstance()->getModules()) {
        const auto id = static_cast<WINDOW_ID>(department->WindowID.front());
        const bool isNew = department->IsPrepareEnable && findWindow(id) && !robot.finishedWindows.contains(id);
        if (!isNew || department->ID == MODULE_CARTS || isTooDear(department->ID)) continue;
        if (!robot.tap(hall.areaOfModule(department->ID))) continue;
        robot.wait(1.1f);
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
    return robot.tap(isTooDear(moduleId) || hall.getJobCount() + 1 == robot.jobToRefuse ? "Btn_Exit" : "Btn_Enter");
}

void pickCustomer(Robot& robot, const HallForm& hall) {
    const auto& customers = hall.getCustomers();
    const auto waiting = std::ranges::find_if(customers, &RoleArmature::isWaiting);
    if (waiting == customers.end() || Player::getInstance()->customer) return;
    const RoleArmature* customer = *waiting;
    robot.shot("hall-open", 4.5f);
    robot.tap(customer->getBody());
}

const Script<HallForm> hallScript([](Robot& robot, HallForm& hall) {
    if (followTutorial(robot) || punchCard(robot) || clean(robot, hall) || answerCustomer(robot, hall)) return;
    if (hall.seek("Panel_Board")) {
        robot.shot(hall.getGameStatus() == STATUS_FINISHED ? "sign-closed" : "sign-open", 1.6f);
        robot.tap(hall.find("Panel_Board")->find<Widget>("Btn_Close"));
    } else if (hall.getGameStatus() == STATUS_PREPARING && !hall.getTodayWorks().empty()) {
        robot.shot("hall-works", 0.4f);
        if (robot.tap(hall.areaOfModule(hall.getTodayWorks().front()))) robot.wait(1.1f);
    } else if (hall.getGameStatus() == STATUS_OPEN && !explore(robot, hall)) {
        pickCustomer(robot, hall);
    }
});

const Script<HomeForm> titleScript([](Robot& robot, HomeForm&) {
    robot.shot("title", 1.8f);
    robot.tap("Panel_StartBtn");
});

const Script<CelebrateForm> celebrationScript([](Robot& robot, CelebrateForm& form) {
    robot.shot(form.mode == MODE_SELL ? "celebration-customer" : "celebration-assistant", 1.7f);
    robot.tap("Btn_Close");
});

const Script<StasticForm> statisticsScript([](Robot& robot, StasticForm&) {
    robot.shot("statistics", 1.2f);
    if (robot.tap("Img_Close") || !robot.reachable("Panel_Spine")) return;
    robot.shot("gift-box", 1);
    robot.tap("Panel_Spine");
    robot.shot("gift-box-open", 1);
});

// Whatever is asked, the robot would rather go on with what it was doing.
const Script<AlertDialog> messageScript([](Robot& robot, AlertDialog&) {
    robot.tap("Btn_OK") || robot.tap("Btn_No") || robot.tap("Btn_Close");
});

const Script<BuySuccessForm> rewardScript([](Robot& robot, BuySuccessForm& form) {
    robot.tap(dynamic_cast<Widget*>(form.children().front().get()));
});

} // namespace
} // namespace game
