// Reading configuration rows, good and bad, and the rules that the shipped data has to keep.
#include "Classes/Entity/AniList.h"
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/MessageList.h"
#include "Classes/Entity/RoleList.h"
#include "Classes/hall/StasticForm.h"
#include "Classes/ui/MiniGameLauncher.h"
#include "tests/robot/Ledger.h"
#include "tests/support/Testing.h"

namespace game {
namespace {

struct Records : testing::Test, Harness {
    // The folder is laid over the assets before any record is read; each test then writes its
    // files into it.
    Records() { assets.overlayAssets(); }
    TemporaryFolder assets;
};

TEST_F(Records, AreReadByTheirRulesAndListedByIndex) {
    const auto row = [](int id, int index, const char* color) {
        // "IsUnlock" is the ID less 3, so row 5 has 2, row 3 has 0 and row 2 has -1. The checks
        // below want true for 2 and false for -1.
        return format(R"({"ID": %d, "Class": 2, "Index": %d, "IsUnlock": %d, "Color": "%s", "Name": "", "KEY": "k",
                          "BigIcon": "", "SmallIcon": ""})",
                      id, index, id - 3, color);
    };
    assets.write("config/Promotion.json",
                 "[" + row(3, 2, "null") + "," + row(5, 3, "{300,128,0}") + "," + row(2, 2, "null") + "]");
    const ItemList& items = *ItemList::getInstance();
    std::vector<int> ids;
    for (const PromotionItem* item : items.getPromotionByClass(2)) ids.push_back(item->ID);
    // Rows are sorted by Index, and those with the same Index keep the file's order: 3 and 2 share
    // Index 2, then comes 5 with Index 3. Sorting by ID would give 2, 3, 5.
    EXPECT_EQ(ids, (std::vector{3, 2, 5}));
    // The second argument is matched with the Index, not the ID: 3 finds row 5, the one with a
    // colour. Its red of 300 wraps round in a byte, and 300 - 256 = 44.
    EXPECT_EQ(items.getPromotionByClassAndID(2, 3)->Color, (Color{44, 128, 0}));
    EXPECT_TRUE(items.getPromotionByItemID(5)->IsUnlock);
    EXPECT_FALSE(items.getPromotionByItemID(2)->IsUnlock);
    // All three rows have the key "k", and the first one wins.
    EXPECT_EQ(items.getPromotionByItemKey("k")->ID, 3);
    EXPECT_EQ(items.getModuleByWindowID(WINDOW_ID_VEGATABLE_SELL)->ID, MODULE_VEGATABLE);
    EXPECT_EQ(items.getModuleByID(MODULE_CARTS)->Icon, "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(Records, ABadValueReadsAsEmptyAndIsNamedWhileTheRestLoads) {
    // The first row is no object, the second has values of the wrong kind, and the third lacks
    // most fields but must still be found by its ID. The messages count rows from 1.
    assets.write("config/Promotion.json",
                 R"([7, {"ID": "one", "Color": "{1,2}", "KEY": 5}, {"ID": 9, "Name": "good"}])");
    // Broken JSON must give an empty list, and so must an object where the file should hold an
    // array, as in the next one.
    assets.write("config/Toy.json", "[{");
    assets.write("config/Message.json", R"({"MessageID": 1})");
    EXPECT_EQ(ItemList::getInstance()->getPromotionByItemID(9)->Name, "good");
    EXPECT_TRUE(ItemList::getInstance()->getToyList().empty());
    EXPECT_EQ(MessageList::getInstance()->getMessageByID(1), nullptr);
    EXPECT_EQ(AniList::getInstance()->getAnimationArmature(99), nullptr);
    for (const char* line : {"config/Promotion.json, row 1: not an object", "config/Promotion.json, row 2: \"ID\"",
                             "row 2: \"Color\"", "row 2: \"KEY\" is not a text", "row 2: \"Name\" is missing",
                             "config/Toy.json", "config/Message.json", "ani is NULL"}) {
        EXPECT_TRUE(logged(line)) << line;
    }
}

TEST_F(Records, AFileIsReadOnceUntilItIsPurged) {
    const ConfigDataCenter& config = *ConfigDataCenter::getInstance();
    // Nothing has been read yet, so there is nothing to purge.
    EXPECT_FALSE(config.purgeItem());
    EXPECT_EQ(config.item(), nullptr);
    assets.write("config/Item.json", "[]");
    // The file exists by now, but the earlier failure to read it is remembered. Only the purge
    // makes the next call look again.
    EXPECT_EQ(config.item(), nullptr);
    EXPECT_TRUE(config.purgeItem());
    EXPECT_NE(config.item(), nullptr);
}

struct ShippedData : testing::Test, Harness {
    // Every test of this fixture therefore also fails if reading the shipped records logs an
    // error.
    void TearDown() override { EXPECT_EQ(errors, std::vector<std::string>{}); }

    // The IDs come in the order of `getModules`, so comparing them with a list checks that order
    // too.
    template <class Test> std::vector<int> modulesWhere(Test test) const {
        std::vector<int> ids;
        for (const Module* department : items.getModules()) {
            if (test(*department)) ids.push_back(department->ID);
        }
        return ids;
    }
    // `IsUnlock` marks a department that has to be bought, so the free ones are those without it.
    bool isFree(int id) const { return !items.getModuleByID(id)->IsUnlock; }

    const ItemList& items = *ItemList::getInstance();
};

TEST_F(ShippedData, HasEveryDepartmentWithItsWindowsAndItsOwnWayInAndOut) {
    EXPECT_EQ(modulesWhere([](auto& m) { return m.WindowID.size() == 2 && m.IsCustomEnable; }), numbersFrom(0, 12));
    EXPECT_EQ(modulesWhere([](auto& m) { return m.IsUnlock && m.Price > 0; }), (std::vector{6, 7, 9, 10, 11, 12}));
    EXPECT_EQ(modulesWhere([](auto& m) { return m.IsPrepareEnable && m.PrepareSoundID > 0; }),
              (std::vector{1, 2, 3, 5, 7, 9, 10, 11, 12}));
    const auto wanted = modulesWhere([](auto& m) { return m.PathID > 0 && !m.Icon.empty() && !m.Preview.empty(); });
    EXPECT_EQ(wanted, (std::vector{2, 3, 4, 6, 9, 10, 11}));

    std::set<int> pairs{1, 5}; // Those would be the ways out from the till and out of the door.
    for (const int id : wanted) {
        const int pair = items.getModuleByID(id)->PathID;
        // The set starts with 1 and 5, so a department fails if it uses either of them or a pair
        // that another one has.
        EXPECT_TRUE(pairs.insert(pair).second);
        // Pair p owns paths 2p - 1 and 2p: pair 3 goes in by path 5 and out by path 6.
        const auto in = PathList::getInstance()->getPathListByID(2 * pair - 1),
                   out = PathList::getInstance()->getPathListByID(2 * pair);
        ASSERT_FALSE(in.empty() || out.empty());
        EXPECT_EQ(in.back()->Action, PATH_POSE);
        // The way out starts where the way in ended and ends where that began, so the customer
        // does not jump between them.
        EXPECT_EQ(in.back()->position, out.front()->position);
        EXPECT_EQ(in.front()->position, out.back()->position);
    }
}

TEST_F(ShippedData, PlansNineDaysThatCanBePlayedAndPayForEveryDepartment) {
    EXPECT_TRUE(items.getDailyTaskByDay(1)->IsControl);
    EXPECT_TRUE(
        std::ranges::all_of(items.getDailyTaskByDay(1)->PrepareTask, [](int id) { return id <= MODULE_VEGATABLE; }));
    EXPECT_TRUE(
        std::ranges::all_of(items.getDailyTaskByDay(1)->CustomerTask, [](int id) { return id <= MODULE_VEGATABLE; }));
    EXPECT_EQ(items.getDailyTaskByDay(1)->CustomCount, 2);

    int customers = 0, leastPay = 0;
    bool asksForCake = false;
    for (int day = 1; day <= 9; ++day) {
        SCOPED_TRACE(day);
        const DailyTask& plan = *items.getDailyTaskByDay(day);
        const auto freeWorks = std::ranges::count_if(plan.PrepareTask, [&](int id) { return isFree(id); });
        // On a day with `IsControl`, all the preparing must be in free departments, and there must
        // be at least two of them. On other days locked ones may be planned too, but at least
        // three must be free.
        EXPECT_TRUE(plan.IsControl ? freeWorks == std::ssize(plan.PrepareTask) && freeWorks >= 2 : freeWorks > 2);
        for (const int id : plan.PrepareTask) EXPECT_TRUE(items.getModuleByID(id)->IsPrepareEnable);
        for (const int id : plan.CustomerTask) EXPECT_GT(items.getModuleByID(id)->PathID, 0);
        // Compares the day with the one before and stores it for the next, so the number of
        // customers may never fall. After the loop `customers` holds the ninth day's.
        EXPECT_GE(plan.CustomCount, std::exchange(customers, plan.CustomCount));
        // Repeated wishes count once, so there is a different wish for each customer of the day.
        EXPECT_GE(std::ssize(std::set(plan.CustomerTask.begin(), plan.CustomerTask.end())), plan.CustomCount);
        asksForCake |= std::ranges::count(plan.CustomerTask, MODULE_CAKE) > 0;

        // Even if she bought nothing until day 10, and chance sent the locked wishes first.
        const auto locked = std::ranges::count_if(plan.CustomerTask, [&](int id) { return !isFree(id); });
        // Locked wishes are taken to earn nothing: with four customers and one locked wish, the
        // day counts as three served. The maximum keeps the number from going below 0 when more
        // wishes are locked than customers come.
        leastPay += StasticForm::payFor(std::max(0, plan.CustomCount - static_cast<int>(locked)));
    }
    EXPECT_EQ(customers, 4);
    EXPECT_TRUE(asksForCake);
    int prices = 0;
    for (const Module* department : items.getModules()) prices += department->Price;
    // Even the poorest nine days must bring in enough for all departments together.
    EXPECT_GE(leastPay, prices);
}

// The robot's books read these records: the prices, the skins in their order, the animals' portraits. They, and the
// game's table of the day's pays, are held here to the store's rules that the books keep.
TEST_F(ShippedData, KeepsTheStoresRulesThatTheRobotsBooksCountBy) {
    for (int served = 0; served <= pays::kMostCustomersInADay; ++served)
        EXPECT_EQ(StasticForm::payFor(served), pays::forDay(served)) << served;
    EXPECT_EQ(kMiniGameReward, pays::kForMiniGameWon);
    // Reads as: what has to be bought costs at least 1. The skins and dresses below are held to
    // the same rule.
    for (const Module* department : items.getModules()) EXPECT_TRUE(!department->IsUnlock || department->Price >= 1);
    for (const SkinClass kind : {SKIN_WALLPAPER, SKIN_FLOOR}) {
        const auto skins = items.getGameSkinByClass(kind);
        ASSERT_EQ(skins.size(), 6u);
        EXPECT_FALSE(skins.front()->IsUnlock);
        for (const GameSkin* skin : skins) EXPECT_TRUE(!skin->IsUnlock || skin->Price >= 1) << skin->Name;
    }
    for (int kind = DRESS_SUIT; kind <= DRESS_ITEM; ++kind) {
        // Dresses mark this the other way round: `IsLock` is 0 for a free one.
        for (const Avatar* dress : items.getAvatarClass(kind)) EXPECT_TRUE(dress->IsLock == 0 || dress->Price >= 1);
    }
    // Roles are numbered from 0, so as many are needed as customers can come in a day.
    for (int animal = 0; animal < pays::kMostCustomersInADay; ++animal) {
        const Role* role = RoleList::getInstance()->getRoleByID(animal);
        ASSERT_NE(role, nullptr);
        EXPECT_FALSE(role->Icon.empty());
    }
    int most = 0;
    for (int day = 1; day <= 9; ++day) {
        const int customers = items.getDailyTaskByDay(day)->CustomCount;
        EXPECT_TRUE(customers >= 1 && customers <= pays::kMostCustomersInADay) << day;
        most = std::max(most, customers);
    }
    // The busiest day must reach the limit exactly; a limit that is merely high enough would fail
    // here.
    EXPECT_EQ(most, pays::kMostCustomersInADay);
}

TEST_F(ShippedData, HasWhatTheScreensAskForByNumber) {
    for (const int id : {1, 3, 4, 5, 8, 9, 10, 11})
        EXPECT_NE(MessageList::getInstance()->getMessageByID(id), nullptr) << id;
    for (const int id : {1, 2, 3, 4, 5, 11, 12, 13})
        EXPECT_NE(AniList::getInstance()->createPlaying(id), nullptr) << id;
    for (const int id : numbersFrom(150, 177)) EXPECT_NE(SoundList::getInstance()->getSoundByID(id), nullptr) << id;
    for (int role = 0; role < kRoleCount; ++role) {
        // Every role needs each of these actions. Numbers 4 to 6 are left out, so a role may lack
        // them.
        for (const int id : {0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13})
            EXPECT_NE(RoleActionList::getInstance()->getRoleActionByID(role, id), nullptr);
    }
    for (const int id : numbersFrom(1, 12))
        EXPECT_TRUE(items.getGoodsByID(id) && items.getVegatableByID(id) && items.getGameSkinByID(id)) << id;
    for (const int category : numbersFrom(0, 4)) EXPECT_GE(items.getCheckoutListByCategory(category).size(), 3u);
}

} // namespace
} // namespace game
