// The game as a whole: twelve days, a toddler, and being killed.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Progress.h"
#include "Classes/Entity/SaveManage.h"
#include "tests/robot/Ledger.h"
#include "tests/support/Testing.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace game {
namespace {

TEST(WholeGame, TwelveDaysBuyEveryDepartmentAndFinishEveryStation) {
    Robot robot({1280, 720});
    Scenario::named("days").play(robot, 12); // Fails if a station was never finished.
    for (const Module* department : ItemList::getInstance()->getModules()) {
        EXPECT_FALSE(Permission::getInstance()->isModuleLocked(department->ID)) << department->Name;
    }
}

TEST(WholeGame, IsPlayedByTouchesOnAPortraitWindowWhereItStandsCentred) {
    // The store stands in the middle of a window it is not laid out for, and a finger reaches it there.
    Robot robot({720, 1280});
    try {
        Scenario::named("days").play(robot, 1);
    } catch (const std::exception& failure) {
        FAIL() << robot.failureLine(failure) << "; " << robot.whereabouts();
    }
}

// Another seed and shape, in the optimised robot: the tables judge twelve days more, and a customer of each kind.
TEST(WholeGame, TwelveDaysAtAnotherSeedAndShape) {
    EXPECT_EQ(failureOfOptimisedRobot({"days", "12", "--seed", "2", "--size", "1024x768"}), "");
}

using AToddler = testing::TestWithParam<unsigned>;

TEST_P(AToddler, CannotBreakIt) {
    Robot robot(kScreenSizes[GetParam() % std::size(kScreenSizes)], GetParam());
    try {
        Scenario::named("mash").play(robot, 20);
    } catch (const std::exception& failure) {
        FAIL() << robot.failureLine(failure) << "; " << robot.whereabouts();
    }
}

// 119 once lost the scene to return to from a mini-game; 122 left a customer squashed too small to tap.
INSTANTIATE_TEST_SUITE_P(Seed, AToddler, testing::Values(1u, 2u, 3u, 4u, 119u, 122u));

struct Purse {
    int coins = 0;
    int spent = 0;
    bool operator==(const Purse&) const = default;
};

Purse purse() {
    Purse now{coinBalance()};
    const ItemList& items = *ItemList::getInstance();
    const auto count = [&](const std::string& key, int price) {
        now.spent += KeyValueStore::instance().getBool(key) ? price : 0;
    };
    for (const Module* department : items.getModules()) count(department->Key, department->Price);
    for (int kind = DRESS_SUIT; kind <= DRESS_ITEM; ++kind) {
        for (const Avatar* item : items.getAvatarClass(kind)) count(item->ItemKey, item->Price);
        for (const GameSkin* skin : items.getGameSkinByClass(kind)) count(skin->ItemKey, skin->Price);
    }
    return now;
}

/// Plays a rich player's days for ever, and writes the purse to `report` after each step that changed it.
[[noreturn]] void playUntilKilled(const std::filesystem::path& save, unsigned seed, int report) {
    KeyValueStore::instance().open(save);
    Robot robot({960, 640}, seed);
    SaveManage::getInstance()->setBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, true);
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_GAME_DAYS, 3);
    robot.giveCoins(1000);
    robot.ledger().day = 3;
    int reported = -1;
    const Robot::Supervision supervision(robot, [&] {
        if (std::exchange(reported, coinBalance()) == coinBalance()) return;
        const Purse now = purse();
        if (write(report, &now, sizeof now) < 0) _exit(EXIT_FAILURE);
    });
    Scenario::named("days").play(robot, 1000);
    _exit(EXIT_FAILURE);
}

bool passesIntegrityCheck(const std::filesystem::path& save) {
    sqlite3* database = nullptr;
    sqlite3_open(save.c_str(), &database);
    std::string verdict;
    const auto note = [](void* text, int, char** row, char**) {
        return static_cast<std::string*>(text)->append(*row), 0;
    };
    sqlite3_exec(database, "PRAGMA integrity_check", note, &verdict, nullptr);
    sqlite3_close(database);
    return verdict == "ok";
}

// For more kills:  tolvendi-tests --gtest_filter=WholeGame.Killed* --gtest_shuffle --gtest_repeat=20
TEST(WholeGame, KilledAtAnyMomentLeavesASoundSaveWithNoHalfPurchase) {
    std::minstd_rand random(testing::UnitTest::GetInstance()->random_seed() + 1);
    for (int round = 0; round < 10; ++round) {
        const TemporaryFolder folder;
        const auto save = folder.path / "save.sqlite";
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const unsigned seed = random();
        const pid_t player = fork();
        if (player == 0) {
            setenv("TMPDIR", folder.path.c_str(), 1); // It will not get to tidy up.
            playUntilKilled(save, seed, ends[1]);
        }
        close(ends[1]);
        // Some time after one of its first few purchases.
        Purse last;
        for (unsigned changes = 1 + random() % 4; changes > 0; --changes)
            ASSERT_GT(read(ends[0], &last, sizeof last), 0);
        usleep(random() % 300'000);
        kill(player, SIGKILL);
        waitpid(player, nullptr, 0);
        while (read(ends[0], &last, sizeof last) > 0) {
        }
        close(ends[0]);

        EXPECT_TRUE(passesIntegrityCheck(save));
        const Harness harness;
        ASSERT_EQ(KeyValueStore::instance().open(save), KeyValueStore::OpenResult::Opened);
        const Purse saved = purse();
        KeyValueStore::instance().close();
        // One more change may have reached the disk: pay, or a whole purchase.
        EXPECT_TRUE(saved.spent == last.spent ? saved.coins >= last.coins
                                              : saved.coins + saved.spent == last.coins + last.spent);
        EXPECT_TRUE(harness.notices.empty());
    }
}

} // namespace
} // namespace game
