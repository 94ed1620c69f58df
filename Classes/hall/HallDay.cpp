// The order of the day: clock-in, cleaning, two works, opening, customers, statistics, clock-out, night.
#include "Classes/hall/HallForm.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Player.h"
#include "Classes/Entity/Progress.h"
#include "Classes/hall/StasticForm.h"
#include "Classes/services/Random.h"
#include "Classes/ui/AlertDialog.h"
#include "Classes/ui/ForceGuideForm.h"
#include "Classes/ui/GameScene.h"
#include "Classes/ui/NavMenuForm.h"
#include "Classes/ui/NightScene.h"

namespace game {
namespace {

// Drives the day from clock-in to night. newDayPrepare() clears the previous day and shows the
// time card; after the cleaning the works are chosen and marked, and when the last one is finished
// the door sign leads to openShop(). gameStatus goes from preparing to open to finished, and it
// decides whether a finished window counts as a work or as a customer's job. todayWorks and
// workTips run in parallel, so entries have to be added and removed in both at the same index.
constexpr std::size_t kWorksPerDay = 2;
constexpr int kSkinGuideDay = 2;
constexpr int kFirstDayToAskForRating = 7;
constexpr int kWorkTipZ = 4;

} // namespace

// The result lies between 1 and kMaxJobsPerDay. A day without a plan, or with a count of 0, still
// has one job to finish, so it can end.
int HallForm::GetMaxTaskPerDay() {
    const DailyTask* plan = todaysPlan();
    return std::clamp(plan ? plan->CustomCount : 1, 1, kMaxJobsPerDay);
}

void HallForm::newDayPrepare() {
    // From now on onEnter() treats an entry as a return and not as the start.
    isInited = true;
    Player::getInstance()->reset();
    for (RoleArmature* customer : std::exchange(customers, {})) customer->removeFromParent();
    jobCount = 0;
    clearJobResults(); // A day that was left before its night has left them behind.
    showCheckInLayer();
}

void HallForm::showDailyWorkBeforeShopOpened() {
    gameStatus = STATUS_PREPARING;
    chooseTodayWorks();

    std::vector<RES_SOUND_ID> announcements;
    for (const int moduleId : todayWorks) {
        const RES_SOUND_ID sound = ItemList::getInstance()->getModuleByID(moduleId)->PrepareSoundID;
        if (sound > SOUND_NONE) announcements.push_back(sound);
        // The marks are added in the order of todayWorks, which is what lets finishWork() use one
        // index for both lists.
        markWork(moduleId);
    }
    if (!announcements.empty()) playSound(pickRandom(announcements));
    // With nothing to prepare there is no last work to trigger the opening, so it is started here.
    if (todayWorks.empty()) delayExecute(this, 1, [this] { showShopOpenAnimation(); });
    showRateAppDialog();
}

void HallForm::chooseTodayWorks() {
    const DailyTask* plan = todaysPlan();
    if (!plan) return;
    todayWorks = plan->PrepareTask;
    // Works without a module or a place in the hall are dropped, as announcing and marking them
    // would need both. A lock counts only if the plan is not controlled.
    std::erase_if(todayWorks, [&](int moduleId) {
        const bool exists = ItemList::getInstance()->getModuleByID(moduleId) && areaOfModule(moduleId);
        return !exists || (!plan->IsControl && Permission::getInstance()->isModuleLocked(moduleId));
    });
    if (!plan->IsControl) todayWorks = drawDistinct(todayWorks, kWorksPerDay);
    // A controlled list of three keeps its first two. The minimum prevents resize() from padding a
    // shorter list with zeros.
    todayWorks.resize(std::min(todayWorks.size(), kWorksPerDay));
}

void HallForm::markWork(int moduleId) {
    auto* mark = make<Skeleton>("skeleton/tips/tishikuang.json");
    mark->setAnimation("animation", true);
    // The touch panels and the marks have different parents, so the position passes through world
    // coordinates.
    mark->setPosition(tipsPanel->convertToLocal(areaOfModule(moduleId)->worldBox().center()));
    mark->setTag(moduleId);
    tipsPanel->addChild(mark, kWorkTipZ);
    workTips.push_back(mark);
    if (moduleId == MODULE_CARTS) showCarts(false);
}

void HallForm::finishJob(Ref*) {
    // All windows report their end with the same notification, and the phase tells what it means.
    // Once the day is finished it is ignored.
    if (gameStatus == STATUS_PREPARING) return finishWork();
    if (gameStatus != STATUS_OPEN) return;
    // The dress-up screen reports its end like a job, but is none.
    if (std::exchange(openedWindow, WINDOW_ID_NONE) != WINDOW_ID_ACTOR_AVATAR) countJob(true);
}

void HallForm::finishWork() {
    const int finished = std::exchange(workModule, MODULE_NONE);
    // With two works and the second one done, the index is 1, and entry 1 goes from both lists. A
    // module that is not due gives a negative index and changes nothing.
    const int index = GTools::findValueInList(todayWorks, finished);
    if (index < 0) return;
    todayWorks.erase(todayWorks.begin() + index);
    workTips[index]->removeFromParent();
    workTips.erase(workTips.begin() + index);
    if (finished == MODULE_CARTS) showCarts(true);
    if (todayWorks.empty()) delayExecute(this, 1, [this] { showShopOpenAnimation(); });
}

void HallForm::showRateAppDialog() {
    // Asks on days 7, 9, 11 and so on, until the player has chosen to rate.
    const bool isDayToAsk = currentDay() >= kFirstDayToAskForRating && currentDay() % 2 == 1;
    if (!isDayToAsk || SaveManage::getInstance()->getBoolSave(SAVE_ID_BOOL_IS_RATE_OK, false)) return;
    AlertDialog::createRateDialog([](AlertDialogButtonEnum answer) {
        if (answer == AlertDialogButton_Rate) SaveManage::getInstance()->setBoolSave(SAVE_ID_BOOL_IS_RATE_OK, true);
    })->show();
}

void HallForm::openShop() {
    playSound(SOUND_SHOP_BELL);
    // Must be set before the timer starts, because createHeros() sends nobody in while the shop is
    // being prepared.
    gameStatus = STATUS_OPEN;
    startCustomerTimer();
    if (currentDay() == kSkinGuideDay && !KeyValueStore::instance().getBool(kSkinGuideDoneKey)) startSkinGuide();
}

void HallForm::startSkinGuide() {
    // The menu could be used while the door sign closed. Whatever that opened, or is about to open, would
    // lie between the finger and the skin button with no way to close it.
    Director::instance().input().cancelGesture();
    GameScene::running()->dropPopLayers();
    // From here on onTouchArea() discards taps that are still waiting out their delay.
    ForceGuideForm::current()->enableGuide();
    NavMenuForm::current()->showHallSkinGuideAnimation();
}

void HallForm::showStatsticForm() {
    auto* statistics = make<StasticForm>();
    statistics->setCallfunc([this] { showCheckOutLayer(); });
    statistics->show();
}

void HallForm::finishOneDay(Ref*) {
    gameStatus = STATUS_FINISHED;
    delayExecute(this, 0.5f, [] {
        // Cleared only now, after the statistics and the clock-out.
        clearJobResults();
        Director::instance().replaceScene(NightScene::scene(), kNightFadeSeconds);
    });
}

} // namespace game
