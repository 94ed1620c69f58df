/*
 * Keeps coins, the day, job results and chosen skins in save slots, and corrects what it reads so
 * that callers get usable values. Purchases combine an unlock flag in the key-value store with a
 * coin change, and `changeCoins` also tells the coin board.
 */
#include "Classes/Entity/Progress.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/SaveManage.h"
#include "Classes/services/NotificationNames.h"
#include "Classes/services/ZanUtils.h"

#include <limits>

namespace game {
namespace {

constexpr int kLastPlannedDay = 9;
constexpr int kStarsWhenServed = 3;
constexpr int kDefaultWallpaper = 1;
constexpr int kDefaultFloor = 7;

int savedInt(SAVE_ID id) { return SaveManage::getInstance()->getIntSave(id, 0); }

// Adds in a wider type, so the sum cannot overflow before it is clamped: 5 and -8 give 0, and the
// largest int plus 1 stays the largest int.
int boundedSum(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, 0, std::numeric_limits<int>::max()));
}

// Job 1 maps to the first slot and job 4 to the third after it, so the slot ids must be
// consecutive. Other jobs map to no slot.
SAVE_ID resultSlot(int job) {
    return job >= 1 && job <= kMaxJobsPerDay ? static_cast<SAVE_ID>(SAVE_ID_STRING_ROLE1_DATA + job - 1) : SAVE_ID_NONE;
}

SAVE_ID skinSlot(int skinClass) {
    return skinClass == SKIN_WALLPAPER ? SAVE_ID_INT_SKIN_WALLPAGE : SAVE_ID_INT_SKIN_FLOOR;
}

bool isOwned(const std::string& key) { return KeyValueStore::instance().getBool(key); }

} // namespace

int coinBalance() { return std::max(savedInt(SAVE_ID_INT_COIN), 0); }

void changeCoins(int amount) {
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, boundedSum(coinBalance(), amount));
    // Whoever changed the balance, the coin board follows it at once.
    notifications::post(ENotify_RefreshCoin);
}

bool canAfford(const std::string& key, int price) { return isOwned(key) || coinBalance() >= price; }

// The price is not checked here: a balance of 30 and a price of 50 end at 0, so ask `canAfford`
// first.
void purchase(const std::string& key, int price) {
    if (isOwned(key)) return;
    // Set before the coins change, so that the flush in `changeCoins` covers both. An empty key
    // sets no flag.
    if (!key.empty()) KeyValueStore::instance().setBool(key, true);
    changeCoins(-price);
}

// A new save has no day and reads 0; its first day is day 1 all the same, on the calendar and in the plan.
int currentDay() { return std::max(savedInt(SAVE_ID_INT_GAME_DAYS), 1); }

// Counts from the corrected day: a new save reading 0 goes to day 2.
void advanceDay() { SaveManage::getInstance()->setIntSave(SAVE_ID_INT_GAME_DAYS, boundedSum(currentDay(), 1)); }

const DailyTask* todaysPlan() {
    // Day 12 uses the plan of day 9.
    return ItemList::getInstance()->getDailyTaskByDay(std::min(currentDay(), kLastPlannedDay));
}

void saveJobResult(int job, JobResult result) {
    // Role 7 is stored as "{7,3}" when served and as "{7,0}" when not.
    setSavedText(resultSlot(job), format("{%d,%d}", result.roleId, result.served ? kStarsWhenServed : 0));
    KeyValueStore::instance().flush();
}

std::optional<JobResult> savedJobResult(int job) {
    const std::vector<int> numbers = zan::ZanUtils::SplitStringToInt(savedText(resultSlot(job)), ",");
    if (numbers.size() < 2) return std::nullopt;
    // Any second number from 1 up counts as served.
    return JobResult{numbers[0], numbers[1] >= 1};
}

void clearJobResults() {
    for (int job = 1; job <= kMaxJobsPerDay; ++job) setSavedText(resultSlot(job), "");
    KeyValueStore::instance().flush();
}

const GameSkin* chosenSkin(SkinClass skinClass) {
    const bool isWall = skinClass == SKIN_WALLPAPER;
    const ItemList& items = *ItemList::getInstance();
    const GameSkin* skin = items.getGameSkinByID(savedInt(skinSlot(skinClass)));
    // The class is checked too: a saved number that belongs to a skin of the other class falls
    // back to the default, like one that matches no skin.
    return skin && skin->ClassID == skinClass ? skin
                                              : items.getGameSkinByID(isWall ? kDefaultWallpaper : kDefaultFloor);
}

void chooseSkin(const GameSkin& skin) { SaveManage::getInstance()->setIntSave(skinSlot(skin.ClassID), skin.ID); }

} // namespace game
