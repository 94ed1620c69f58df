// The customers: sending them in, offering one to the player, and counting the job.
#include "Classes/hall/HallForm.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Player.h"
#include "Classes/Entity/Progress.h"
#include "Classes/services/Random.h"
#include "Classes/ui/AlertDialog.h"

namespace game {
namespace {

// Sends customers in at intervals, hands one at a time to the player and counts the finished jobs.
// The timer creates a customer with a wish from the day's plan; a tap on the customer, or on a
// department that needs one, stores it in Player and shows the offer card. The card's answers
// enter the department, turn the customer down or just let go. Entered and denied jobs both end in
// countJob(), which starts the statistics when the day's number is reached. isOfferingCustomer is
// set only while an offer is pending.
constexpr float kSecondsBetweenCustomers = 5;
constexpr int kOutsideZ = -3;

} // namespace

void HallForm::startCustomerTimer() {
    // The first customer comes at once, not after the first interval. The same holds when the hall
    // is entered again with the shop open.
    createHeros();
    scheduler().schedule(kCustomerTimer, kSecondsBetweenCustomers, [this] { createHeros(); });
}

void HallForm::createHeros() {
    // The list keeps customers who have already left, so its size is the number sent in today and
    // not the number present.
    if (gameStatus == STATUS_PREPARING || std::ssize(customers) >= GetMaxTaskPerDay()) return;
    const Module* department = ItemList::getInstance()->getModuleByID(nextWantedModule());
    // The second window of a department is the one for customers. A department with fewer than two
    // cannot be wished for.
    if (!department || department->WindowID.size() < 2) return;
    RoleArmature* customer = RoleArmature::create(nextRole(), 1);
    if (!customer) return;

    // Each path ID stands for a pair, the odd number for the way in and the even one for the way
    // back. PathID 3 gives 5 and 6; 0 or less is treated as 1 and gives 1 and 2.
    const int pathPair = std::max(department->PathID, 1);
    customer->inPathID = 2 * pathPair - 1;
    customer->backPathID = 2 * pathPair;
    customer->setModuleID(department->ID);
    customer->targetWindowID = static_cast<WINDOW_ID>(department->WindowID[1]);
    customer->setTouchCallback([this](RoleArmature* sender, TouchEvent) { onTouchHeroCallback(sender); });
    gamePanel->addChild(customer, kOutsideZ);
    customer->startGo();
    customers.push_back(customer);
}

// A controlled plan is followed in order: with three wishes the fourth customer gets index 3 % 3 =
// 0, the first wish again. Otherwise the wish is drawn from those not yet given, or from the whole
// list once these run out.
int HallForm::nextWantedModule() {
    const DailyTask* plan = todaysPlan();
    if (!plan || plan->CustomerTask.empty()) return MODULE_NONE;
    const std::vector<int>& wishes = plan->CustomerTask;
    std::vector<int> unused = wishes;
    // Removal goes by module, so a department listed twice loses both entries once it has been
    // given.
    std::erase_if(unused, [this](int moduleId) { return GTools::findValueInList(givenModules, moduleId) >= 0; });
    // A list that is too short for the day is gone through again.
    givenModules.push_back(plan->IsCustomControl ? wishes[givenModules.size() % wishes.size()]
                                                 : pickRandom(unused.empty() ? wishes : unused));
    return givenModules.back();
}

// Prefers roles that have not come today, and repeats one only when all have been seen. IDs
// without a role are skipped. Without any role the result is nullptr.
const Role* HallForm::nextRole() const {
    std::vector<const Role*> all, unseen;
    for (int id = 0; id < kRoleCount; ++id) {
        const Role* role = RoleList::getInstance()->getRoleByID(id);
        if (!role) continue;
        all.push_back(role);
        if (std::ranges::count(customers, role, &RoleArmature::role) == 0) unseen.push_back(role);
    }
    return all.empty() ? nullptr : pickRandom(unseen.empty() ? all : unseen);
}

// Returns an index into customers, or -1 if nobody waits for this window. Among several, the one
// who came first is taken.
int HallForm::findTargetIDInPlayerList(int windowId) const {
    const auto found = std::ranges::find_if(customers, [&](const RoleArmature* customer) {
        return customer->isWaiting() && customer->targetWindowID == windowId;
    });
    return found == customers.end() ? -1 : static_cast<int>(found - customers.begin());
}

void HallForm::onTouchHeroCallback(RoleArmature* customer) {
    // One customer is handled at a time, so taps are ignored until the present one is released.
    if (Player::getInstance()->customer) return;
    playSound(SOUND_AREA_TAPPED);
    Player::getInstance()->customer = customer;
    isOfferingCustomer = true;
    customer->acceptOrder();
    delayExecute(this, 1, [this] { showEnterModuleDialog(); });
}

void HallForm::offerWaitingCustomer(WINDOW_ID windowId) {
    if (gameStatus != STATUS_OPEN || isOfferingCustomer) return;
    const int index = findTargetIDInPlayerList(windowId);
    if (index < 0) return AlertDialog::createDialog(MESSAGE_NEEDS_CUSTOMER, false)->show();
    Player::getInstance()->customer = customers[index];
    isOfferingCustomer = true;
    showEnterModuleDialog();
}

void HallForm::showEnterModuleDialog() {
    const RoleArmature* customer = Player::getInstance()->customer;
    // The card comes a second after a tap on a customer. In between, a tap on a department may
    // have released that customer.
    if (!customer) return;
    Node* dialog = showCard("ui/UI_Hall_Preview.csb");
    dialog->setPosition({winSize.width / 2, winSize.height * 0.65f});
    dialog->setScale(0);
    dialog->run(sequence(scaleTo(0.1f, 1), scaleTo(0.1f, 0.8f)));
    if (const Module* department = ItemList::getInstance()->getModuleByWindowID(customer->targetWindowID)) {
        dialog->find<ImageView>("Img_Preview")->loadTexture(department->Preview);
    }

    // Each answer closes the card first and acts afterwards. Btn_Exit counts as a denied job,
    // whereas Btn_Close counts nothing.
    const auto answer = [&](const char* button, Callback then) {
        onTap(dialog->find<Widget>(button), [this, then = std::move(then)] { closeCard(then); });
    };
    answer("Btn_Enter", [this] { enterWithCustomer(); });
    answer("Btn_Exit", [this] { denyJob(nullptr); });
    answer("Btn_Close", [this] { releaseCustomer(); });
}

void HallForm::enterWithCustomer() {
    // Cleared before the department is opened, because onTouchModuleCallback() would release the
    // customer if it still found an offer pending. When the department opens, the hall stops
    // running and Player keeps the customer until the job is reported.
    isOfferingCustomer = false;
    if (const RoleArmature* customer = Player::getInstance()->customer) onTouchModuleCallback(customer->targetWindowID);
    if (isRunning()) releaseCustomer(); // The department did not open.
}

void HallForm::releaseCustomer() {
    isOfferingCustomer = false;
    Player::getInstance()->reset();
    dropCard();
}

void HallForm::denyJob(Ref*) { countJob(false); }

void HallForm::countJob(bool served) {
    // Raised first, so results are numbered from 1. A job without a customer, from a department
    // opened by a tap, counts too but saves no result.
    ++jobCount;
    if (RoleArmature* customer = Player::getInstance()->customer) {
        if (served) customer->finishJobAndGotoBar();
        served ? customer->happyAndGoBack() : customer->denyAndGoBack();
        saveJobResult(jobCount, {customer->role->ID, served});
    }
    // Comes after the last use of the customer, since it resets Player.
    releaseCustomer();
    // With a limit of 3, the third job passes this line and ends the day. The pause before the
    // statistics leaves time for the customer's reaction.
    if (jobCount < GetMaxTaskPerDay()) return;
    gameStatus = STATUS_FINISHED;
    delayExecute(this, 2, [this] { showStatsticForm(); });
}

} // namespace game
