#include "Classes/Entity/Progress.h"
#include "Classes/Entity/SaveManage.h"
#include "tests/support/SaveHolder.h"
#include "tests/support/Testing.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <future>
#include <thread>

/// How many renames this process may still make before it stops, as a kill would stop it, in front of the next; none
/// is counted while it is negative.
static int renamesBeforeTheKill = -1;
/// How a process that was stopped so ends.
constexpr int kKilled = 9;

/// Every rename of the process, the store's among them, comes through here, so that a test can stop it between two.
extern "C" int rename(const char* from, const char* to) {
    if (renamesBeforeTheKill == 0) _exit(kKilled);
    if (renamesBeforeTheKill > 0) --renamesBeforeTheKill;
    static const auto next = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}

namespace game {
namespace {

using Result = KeyValueStore::OpenResult;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double ms(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

/// The store's clock in these tests, which moves only as the test's frames go by, so that what the store tries when
/// does not depend on how busy the machine is.
struct FrameClock {
    Clock::time_point now = Clock::time_point{} + 24h;
    std::function<Clock::time_point()> reading() {
        return [this] { return now; };
    }
};

// Fields of a save's header that the tests damage, by their place.
constexpr std::size_t kPageSizeAt = 16;
constexpr std::size_t kJournalVersionsAt = 18; ///< 1 and 1 in the rollback journal, 2 and 2 in the write-ahead log.
constexpr std::size_t kFreePageCountAt = 36;
constexpr std::size_t kCountValidForAt = 92;

struct Store : testing::Test, Harness {
    Store() { store.setClock(clock.reading()); }

    TemporaryFolder folder;
    std::filesystem::path file = folder.path / "new folder/save.sqlite";
    FrameClock clock;
    KeyValueStore store;
};

TEST_F(Store, KeepsValuesWithTheirTypes) {
    ASSERT_EQ(store.open(file), Result::Opened);
    store.setInt("int", -7);
    store.setFloat("float", 1.5f);
    store.setBool("bool", true);
    store.setString("it's; --", "grüß");
    ASSERT_EQ(store.open(file), Result::Opened);
    EXPECT_EQ(store.getInt("int"), -7);
    EXPECT_EQ(store.getFloat("float"), 1.5f);
    EXPECT_TRUE(store.getBool("bool"));
    EXPECT_EQ(store.getString("it's; --"), "grüß");
    EXPECT_EQ(store.getInt("it's; --", 3), 3);
    EXPECT_EQ(store.getString("int"), "");
}

TEST_F(Store, ReadsAValueKeptAsAnotherTypeAsWhatItPlainlyHolds) {
    struct Kept {
        const char* value; ///< As SQL, which keeps the type that it is written in.
        std::optional<int> whole;
        std::optional<float> real;
        std::optional<bool> truth;
    };
    const Kept kept[] = {
        {"'3'", 3, 3, true},         {"' -12 '", -12, -12, true}, {"500.0", 500, 500, true},
        {"'0'", 0, 0, false},        {"0.0", 0, 0, false},        {"2.5", {}, 2.5f, {}},
        {"'2.5'", {}, 2.5f, {}},     {"'true'", {}, {}, true},    {"'False'", {}, {}, false},
        {"'12 apples'", {}, {}, {}}, {"'0x1F'", {}, {}, {}},      {"'nan'", {}, {}, {}},
        {"''", {}, {}, {}},          {"NULL", {}, {}, {}},        {"1e30", INT_MAX, 1e30f, true},
    };
    sqlite3* database = nullptr;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    sqlite3_exec(database, "CREATE TABLE store(key TEXT PRIMARY KEY, value) WITHOUT ROWID", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; i < std::size(kept); ++i) {
        const std::string insert = format("INSERT INTO store VALUES('%zu', %s)", i, kept[i].value);
        ASSERT_EQ(sqlite3_exec(database, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << insert;
    }
    sqlite3_close(database);

    ASSERT_EQ(store.open(file), Result::Opened);
    for (std::size_t i = 0; i < std::size(kept); ++i) {
        const Kept& row = kept[i];
        const std::string key = std::to_string(i);
        EXPECT_EQ(store.findInt(key), row.whole) << row.value;
        EXPECT_EQ(store.getInt(key, 7), row.whole.value_or(7)) << row.value;
        EXPECT_EQ(store.findFloat(key).has_value(), row.real.has_value()) << row.value;
        EXPECT_FLOAT_EQ(store.findFloat(key).value_or(-1), row.real.value_or(-1)) << row.value;
        EXPECT_EQ(store.findBool(key), row.truth) << row.value;
    }
}

TEST_F(Store, LosesNothingThatWasFlushedAndNoHalfFlushWhenKilled) {
    for (int round = 0; round < 25; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            store.open(file);
            for (int value = store.getInt("a") + 1;; ++value) {
                for (const char* key : {"a", "m", "z"}) store.setInt(key, value);
                store.flush();
                if (write(pipeEnds[1], &value, sizeof value) < 0) _exit(1);
            }
        }
        close(pipeEnds[1]);
        int confirmed = 0;
        ASSERT_GT(read(pipeEnds[0], &confirmed, sizeof confirmed), 0);
        usleep(round * 370);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        while (read(pipeEnds[0], &confirmed, sizeof confirmed) > 0) {
        }
        close(pipeEnds[0]);

        ASSERT_EQ(store.open(file), Result::Opened);
        EXPECT_GE(store.getInt("a"), confirmed);
        EXPECT_EQ(store.getInt("m"), store.getInt("a"));
        EXPECT_EQ(store.getInt("z"), store.getInt("a"));
        store.close();
    }
}

/// Runs SQL on a file as another program would.
void runSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* database = nullptr;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

/// What SQLite's own quick check finds: "ok" for a sound file.
std::string quickCheck(const std::filesystem::path& file) {
    std::string found;
    sqlite3* database = nullptr;
    sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    const auto keep = [](void* into, int, char** columns, char**) {
        *static_cast<std::string*>(into) += columns[0];
        return 0;
    };
    sqlite3_exec(database, "PRAGMA quick_check", keep, &found, nullptr);
    sqlite3_close(database);
    return found;
}

void overwrite(const std::filesystem::path& file, std::streamoff at, const std::string& bytes) {
    std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).seekp(at).write(bytes.data(), bytes.size());
}

/// A value as the file holds it now, read by another connection: none if it is not there.
std::optional<std::string> savedValue(const std::filesystem::path& file, const std::string& key) {
    std::optional<std::string> found;
    sqlite3* database = nullptr;
    sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    const std::string select = format("SELECT value FROM store WHERE key = '%s'", key.c_str());
    const auto keep = [](void* into, int, char** columns, char**) {
        *static_cast<std::optional<std::string>*>(into) = columns[0] ? columns[0] : "";
        return 0;
    };
    sqlite3_exec(database, select.c_str(), keep, &found, nullptr);
    sqlite3_close(database);
    return found;
}

TEST_F(Store, MovesEachDamagedFileAsideAsItWasFoundAndStartsFresh) {
    // Rubbish, and a store table of another shape, from which nothing can be read.
    const std::filesystem::path otherShape = folder.path / "other.sqlite";
    runSql(otherShape, "CREATE TABLE store(key TEXT PRIMARY KEY); INSERT INTO store VALUES('coins')");
    const std::string damaged[] = {std::string(2000, 'x'), files::read(otherShape).value()};
    for (int n = 1; n <= 2; ++n) {
        folder.write("new folder/save.sqlite", damaged[n - 1]);
        ASSERT_EQ(store.open(file), Result::Opened);
        EXPECT_EQ(store.getInt("coins"), 0);
        store.setInt("coins", 5);
        store.close();
        const std::string aside = format(".damaged-%d", n);
        EXPECT_TRUE(files::read(file.string() + aside) == damaged[n - 1]) << "changed on the way aside";
        EXPECT_TRUE(logged(aside));
    }
}

TEST_F(Store, CarriesEveryValueThatCanStillBeReadIntoTheFreshSave) {
    // Rows enough for several pages, between a first and a last row of other types.
    constexpr int kRows = 300;
    const auto valueOf = [](int row) {
        return format("%03d ", row) + std::string(60, static_cast<char>('a' + row % 26));
    };
    struct Damage {
        const char* what;
        std::streamoff at;
        std::string bytes;
        bool losesRows;
    };
    const Damage damages[] = {
        {"a header whose count of free pages is wrong", std::streamoff{kFreePageCountAt}, std::string("\0\0\0\3", 4),
         false},
        {"a page of rows overwritten", std::streamoff{4} * 4096, std::string(4096, '?'), true},
        {"a header that counts 2 pages", 28, std::string("\0\0\0\2", 4), false},
        {"a header whose size of page is 1024", 16, std::string("\4\0", 2), false},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        const TemporaryFolder where;
        const std::filesystem::path save = where.path / "save.sqlite";
        ASSERT_EQ(store.open(save), Result::Opened);
        store.setInt("coins", 140);
        for (int row = 0; row < kRows; ++row) store.setString(format("row %03d", row), valueOf(row));
        store.setFloat("volume", 0.5f);
        store.close();
        ASSERT_GT(std::filesystem::file_size(save), 8 * 4096u);
        overwrite(save, damage.at, damage.bytes);
        ASSERT_NE(quickCheck(save), "ok");
        const std::optional<std::string> damaged = files::read(save);
        notices.clear();

        ASSERT_EQ(store.open(save), Result::Opened);
        store.close();
        KeyValueStore reader;
        ASSERT_EQ(reader.open(save), Result::Opened);
        EXPECT_EQ(reader.getInt("coins"), 140);
        EXPECT_EQ(reader.getFloat("volume"), 0.5f);
        int carried = 2;
        for (int row = 0; row < kRows; ++row) {
            const std::string value = reader.getString(format("row %03d", row));
            if (value.empty()) continue;
            ++carried;
            EXPECT_EQ(value, valueOf(row));
        }
        EXPECT_EQ(carried < kRows + 2, damage.losesRows) << carried;
        EXPECT_GT(carried, kRows / 2);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_TRUE(logged(format("with the %d values", carried))) << notices[0];
        EXPECT_TRUE(files::read(save.string() + ".damaged-1") == damaged) << "changed on the way aside";
    }
}

TEST_F(Store, KeepsEveryValueOnThePagesThatRemainOfASaveCutShort) {
    // Rows in an order of their own, so that the last page of the file holds some from the middle.
    constexpr int kRows = 600;
    runSql(file, format("CREATE TABLE store(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                        "WITH RECURSIVE n(row) AS (SELECT 0 UNION ALL SELECT row + 1 FROM n WHERE row < %d)"
                        "INSERT INTO store SELECT printf('row %%04d', row), printf('%%-60d', row) FROM n "
                        "ORDER BY row * 7919 %% %d",
                        kRows - 1, kRows));
    const std::string whole = files::read(file).value();
    constexpr std::size_t kPage = 4096;
    ASSERT_GT(whole.size(), 10 * kPage);
    struct Cut {
        const char* what;
        std::size_t kept; ///< Bytes left of the file.
        bool keepsAllThatRemain;
    };
    const Cut cuts[] = {{"by its last page", whole.size() - kPage, true}, {"in half", whole.size() / 2, false}};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        const TemporaryFolder where;
        const std::filesystem::path save = where.path / "save.sqlite";
        const std::string remains = whole.substr(0, cut.kept);
        std::ofstream(save, std::ios::binary) << remains;
        notices.clear();

        ASSERT_EQ(store.open(save), Result::Opened);
        int carried = 0;
        int remaining = 0;
        for (int row = 0; row < kRows; ++row) {
            const std::string key = format("row %04d", row);
            const bool onARemainingPage = remains.find(key) != std::string::npos;
            remaining += onARemainingPage;
            if (!store.findInt(key)) continue;
            ++carried;
            EXPECT_EQ(store.getInt(key), row);
            EXPECT_TRUE(onARemainingPage || !cut.keepsAllThatRemain) << key;
        }
        EXPECT_LT(remaining, kRows);
        EXPECT_TRUE(carried == remaining || !cut.keepsAllThatRemain) << carried << " of " << remaining;
        EXPECT_GT(carried, 0);
        store.close();
        EXPECT_TRUE(logged(format("with the %d values", carried))) << (notices.empty() ? "" : notices[0]);
        EXPECT_TRUE(files::read(save.string() + ".damaged-1") == remains) << "changed on the way aside";
        KeyValueStore reader;
        ASSERT_EQ(reader.open(save), Result::Opened);
        int reread = 0;
        for (int row = 0; row < kRows; ++row) reread += reader.findInt(format("row %04d", row)) == row;
        EXPECT_EQ(reread, carried);
    }
}

TEST_F(Store, FindsTheTableInAnyCaseAsSQLiteDoesAndKeepsItsValues) {
    runSql(file,
           "CREATE TABLE Store(key TEXT PRIMARY KEY, value) WITHOUT ROWID; INSERT INTO Store VALUES('coins', 5000)");
    ASSERT_EQ(store.open(file), Result::Opened);
    EXPECT_EQ(store.findInt("coins"), 5000);
    store.setInt("day", 2);
    store.close();
    EXPECT_EQ(savedValue(file, "coins"), "5000");
    EXPECT_EQ(savedValue(file, "day"), "2");
}

/// A save as the game leaves it on day 7 with 1,234 coins, beside 2,001 other values: pages enough for a tree of them.
struct SaveOfDay7 {
    static constexpr int kDay = 7;
    static constexpr int kCoins = 1234;
    static constexpr int kOthers = 2001;
    static constexpr int kValues = kOthers + 2;

    static std::string day() { return SaveMapping::getSaveKey(SAVE_ID_INT_GAME_DAYS); }
    static std::string coins() { return SaveMapping::getSaveKey(SAVE_ID_INT_COIN); }
    static std::string other(int number) { return format("other %04d", number); }
    static std::string valueOf(int number) { return format("%04d ", number) + std::string(40, 'a' + number % 26); }

    /// The save's file.
    static std::string written(const std::filesystem::path& file) {
        KeyValueStore store;
        store.open(file);
        store.setInt(day(), kDay);
        store.setInt(coins(), kCoins);
        for (int number = 0; number < kOthers; ++number) store.setString(other(number), valueOf(number));
        store.close();
        return files::read(file).value();
    }
    /// Expects the store to read every value of the save as it was written.
    static void expectKeptWhole(const KeyValueStore& store) {
        EXPECT_EQ(store.getInt(day()), kDay);
        EXPECT_EQ(store.getInt(coins()), kCoins);
        int kept = 0;
        for (int number = 0; number < kOthers; ++number) kept += store.getString(other(number)) == valueOf(number);
        EXPECT_EQ(kept, kOthers) << "of the other values";
    }
};

std::size_t bigEndianAt(const std::string& bytes, std::size_t at, std::size_t width) {
    std::size_t number = 0;
    for (std::size_t i = 0; i < width; ++i) number = number << 8 | static_cast<unsigned char>(bytes[at + i]);
    return number;
}

TEST_F(Store, KeepsEveryValueOfASaveWhoseFirstPageDoesNotRead) {
    constexpr std::size_t kHeader = 100;
    // The first page holds the header, and under it the schema: the one entry that names the store's table and its
    // root. The offset of that entry is the first of the page's list of cells, right under the page's own header.
    const auto pageSize = [](const std::string& save) { return bigEndianAt(save, kPageSizeAt, 2); };
    const auto entryAt = [](const std::string& save) { return bigEndianAt(save, kHeader + 8, 2); };
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
    };
    const Damage damages[] = {
        {"the first page zeroed past the header",
         [&](std::string& save) { save.replace(kHeader, pageSize(save) - kHeader, pageSize(save) - kHeader, '\0'); }},
        {"the schema's entry overwritten",
         [&](std::string& save) {
             const std::size_t at = entryAt(save);
             save.replace(at, pageSize(save) - at, pageSize(save) - at, '?');
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        const TemporaryFolder where;
        const std::filesystem::path save = where.path / "save.sqlite";
        std::string damaged = SaveOfDay7::written(save);
        damage.apply(damaged);
        std::ofstream(save, std::ios::binary | std::ios::trunc) << damaged;
        ASSERT_NE(quickCheck(save), "ok");
        notices.clear();

        ASSERT_EQ(store.open(save), Result::Opened);
        store.close();
        KeyValueStore reader;
        ASSERT_EQ(reader.open(save), Result::Opened);
        SaveOfDay7::expectKeptWhole(reader);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_TRUE(logged(format("with the %d values", SaveOfDay7::kValues))) << notices[0];
        EXPECT_TRUE(files::read(save.string() + ".damaged-1") == damaged) << "changed on the way aside";
    }
}

/// The most memory that this process has had since the last call, in MiB, and what it has now.
double memoryMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    double kibibytes = 0;
    for (std::string word; status >> word;) {
        if (word == field) status >> kibibytes;
    }
    return kibibytes / 1024;
}

/// What an opening of the save took.
struct Opening {
    double ms;
    double peakMiB; ///< The most memory that it added to the process.
    int day;
    int coins;
};

Opening openingOf(const std::filesystem::path& file) {
    std::ofstream("/proc/self/clear_refs") << "5"; // The peak starts again from what the process holds now.
    const double before = memoryMiB("VmRSS:");
    const Clock::time_point start = Clock::now();
    KeyValueStore store;
    store.open(file);
    const double took = ms(Clock::now() - start);
    return {took, memoryMiB("VmHWM:") - before, store.getInt(SaveOfDay7::day()), store.getInt(SaveOfDay7::coins())};
}

/// Whether the two files hold the same bytes, read a piece at a time.
bool sameBytes(const std::filesystem::path& one, const std::filesystem::path& other) {
    std::ifstream first(one, std::ios::binary);
    std::ifstream second(other, std::ios::binary);
    std::string piece(1 << 20, '\0');
    std::string otherPiece(piece.size(), '\0');
    while (first && second) {
        first.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        second.read(otherPiece.data(), static_cast<std::streamsize>(otherPiece.size()));
        if (first.gcount() != second.gcount() || piece != otherPiece) return false;
    }
    return first.eof() && second.eof();
}

TEST_F(Store, StartsFromAHugeDamagedFileAboutAsSoonAndInAboutAsLittleMemoryAsFromAnIntactSave) {
    // Far more than any save, as a file that something else wrote over the save may be. It takes no room on the disk:
    // what lies past the save is a hole.
    constexpr std::uintmax_t kHuge = std::uintmax_t{256} << 20;
    constexpr double kSlackMs = 2000;
    constexpr double kSlackMiB = 64;
    const std::filesystem::path intact = folder.path / "intact/save.sqlite";
    SaveOfDay7::written(intact);
    // The save with a header whose count of pages no longer holds, so that SQLite takes the file for as long as it is.
    const auto hugeCopy = [&](const std::filesystem::path& copy) {
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy_file(intact, copy);
        overwrite(copy, kCountValidForAt, std::string(4, '\0'));
        std::filesystem::resize_file(copy, kHuge);
    };
    const std::filesystem::path huge = folder.path / "huge/save.sqlite";
    const std::filesystem::path asItWas = folder.path / "huge as it was";
    hugeCopy(huge);
    hugeCopy(asItWas);
    ASSERT_NE(quickCheck(huge), "ok");

    const Opening fromIntact = openingOf(intact);
    const Opening fromHuge = openingOf(huge);
    EXPECT_EQ(fromHuge.day, SaveOfDay7::kDay);
    EXPECT_EQ(fromHuge.coins, SaveOfDay7::kCoins);
    EXPECT_LT(fromHuge.ms, fromIntact.ms + kSlackMs) << "against " << fromIntact.ms << " ms from the intact save";
    EXPECT_LT(fromHuge.peakMiB, fromIntact.peakMiB + kSlackMiB)
        << "against " << fromIntact.peakMiB << " MiB from the intact save";
    EXPECT_TRUE(sameBytes(huge.string() + ".damaged-1", asItWas)) << "changed on the way aside";
}

TEST_F(Store, KeepsWhatTheSalvageKeptWhereverAKillStopsIt) {
    // A damaged header, which loses no value.
    const TemporaryFolder made;
    std::string damaged = SaveOfDay7::written(made.path / "save.sqlite");
    damaged.replace(kFreePageCountAt, 4, std::string("\0\0\0\3", 4));
    int kills = 0;
    for (int renames = 0;; ++renames) {
        SCOPED_TRACE(format("killed at its rename %d", renames + 1));
        const TemporaryFolder where;
        const std::filesystem::path save = where.path / "save.sqlite";
        std::ofstream(save, std::ios::binary) << damaged;
        const pid_t salvage = fork();
        if (salvage == 0) {
            renamesBeforeTheKill = renames;
            KeyValueStore().open(save);
            _exit(EXIT_SUCCESS);
        }
        int status = 0;
        waitpid(salvage, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        const bool killed = WEXITSTATUS(status) == kKilled;
        notices.clear();

        KeyValueStore next;
        ASSERT_EQ(next.open(save), Result::Opened);
        SaveOfDay7::expectKeptWhole(next);
        // The damaged file is kept once, as it was, and said so once, by whichever start set it aside.
        EXPECT_TRUE(files::read(save.string() + ".damaged-1") == damaged) << "not kept as it was";
        EXPECT_FALSE(std::filesystem::exists(save.string() + ".damaged-2"));
        EXPECT_EQ(logged("kept as"), killed);
        if (!killed) break;
        ++kills;
    }
    EXPECT_GE(kills, 2) << "the salvage was never stopped between setting the damaged file aside and the fresh save";
}

TEST_F(Store, RollsBackWhatAnotherProgramLeftHalfWrittenInsteadOfSettingItAside) {
    runSql(file, "CREATE TABLE store(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                 "WITH RECURSIVE n(row) AS (SELECT 0 UNION ALL SELECT row + 1 FROM n WHERE row < 1999)"
                 "INSERT INTO store SELECT printf('row %04d', row), printf('%-200d', row) FROM n");
    // A program that ends in the middle of a write too large for its cache leaves the file half written, with the
    // journal that undoes it.
    const pid_t writer = fork();
    if (writer == 0) {
        sqlite3* database = nullptr;
        sqlite3_open(file.c_str(), &database);
        sqlite3_exec(database, "PRAGMA cache_size=2; BEGIN; UPDATE store SET value = randomblob(300)", nullptr, nullptr,
                     nullptr);
        _exit(0);
    }
    waitpid(writer, nullptr, 0);
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-journal"));

    ASSERT_EQ(store.open(file), Result::Opened);
    for (const int row : {0, 1000, 1999}) EXPECT_EQ(store.getInt(format("row %04d", row), -1), row);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged-1"));
}

TEST_F(Store, AWriteThatAnotherProgramHoldsUpForAMomentIsSavedWithoutAWord) {
    ASSERT_EQ(store.open(file), Result::Opened);
    std::promise<void> holding;
    std::thread backup([&] {
        sqlite3* database = nullptr;
        sqlite3_open(file.c_str(), &database);
        sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(database);
    });
    holding.get_future().wait();
    store.setInt("coins", 7);
    store.flush();
    backup.join();
    EXPECT_EQ(notices, std::vector<std::string>{});
    store.close();
    ASSERT_EQ(store.open(file), Result::Opened);
    EXPECT_EQ(store.getInt("coins"), 7);
}

/// How often this thread has given up the processor to wait: for a lock, a timer or the disk. A busy machine takes
/// the processor from it more often, but the system counts that apart.
long waitsOfThisThread() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

constexpr auto kFrame = 16ms;

/// Frames of the game, a frame apart on the store's clock: each one may change something, as the game flushes after
/// a change, and then the loop lets the store try again. They count the waits that the store asked for.
struct Frames {
    Frames(KeyValueStore& store, FrameClock& clock) : store(store), clock(clock) {}

    void play(const std::function<void()>& change = {}) {
        const long before = waitsOfThisThread();
        if (change) {
            change();
            store.flush();
        }
        store.retry();
        waits += waitsOfThisThread() - before;
        ++count;
        clock.now += kFrame;
    }
    /// How long on the store's clock frames without a change took until `saved` held, or none if it did not within
    /// `limit`.
    std::optional<Clock::duration> playUntil(const std::function<bool()>& saved, Clock::duration limit) {
        for (Clock::duration played{}; played <= limit; played += kFrame) {
            if (saved()) return played;
            play();
        }
        return std::nullopt;
    }

    KeyValueStore& store;
    FrameClock& clock;
    long waits = 0;
    int count = 0;
};

/// How soon after the end of a hold its changes must be on the file: a try while the file is open costs nothing, and
/// one that must open it again comes a few times a second.
constexpr auto kLandsWithin = 500ms;
/// How long changes wait for another program before the log says so.
constexpr auto kHoldSaid = 3s;
/// How much longer than the same opening without a hold one under a hold may take, which waits a little for the lock
/// and then reads past it. A busy machine slows both.
constexpr auto kHeldOpeningSlack = 500ms;

struct Hold {
    const char* what;
    bool inTheLog; ///< Whether the save is in the game's own write-ahead log, or in the rollback journal.
    bool atTheStart;
    const char* lock;
    Clock::duration length; ///< On the store's clock.
};

struct StoreUnderAHold : Store, testing::WithParamInterface<Hold> {};

TEST_P(StoreUnderAHold, AsksForNoWaitSaysALongHoldAndSavesAtOnceAfterItsEndWithoutAnotherChange) {
    const Hold& hold = GetParam();
    const std::string table =
        "CREATE TABLE store(key TEXT PRIMARY KEY, value) WITHOUT ROWID; INSERT INTO store VALUES('coins', 5000)";
    runSql(file, hold.inTheLog ? "PRAGMA journal_mode=WAL;" + table : table);
    // The same file opened without a hold, for how long an opening takes on this machine now.
    const std::filesystem::path unheld = folder.path / "unheld.sqlite";
    std::filesystem::copy_file(file, unheld);
    Clock::time_point opening = Clock::now();
    ASSERT_EQ(KeyValueStore().open(unheld), Result::Opened);
    const Clock::duration unheldIn = Clock::now() - opening;

    SaveHolder holder(file, hold.lock);
    if (hold.atTheStart) {
        ASSERT_TRUE(holder.start());
    }
    opening = Clock::now();
    const Result opened = store.open(file);
    const Clock::duration openedIn = Clock::now() - opening;
    // The first picture comes at once: the reading waits only a little for the hold.
    EXPECT_LT(openedIn, unheldIn + kHeldOpeningSlack) << ms(openedIn) << " ms to open, against " << ms(unheldIn);
    // A save in the rollback journal cannot change over to the log while it is held.
    EXPECT_EQ(opened, hold.atTheStart && !hold.inTheLog ? Result::MemoryOnly : Result::Opened);
    EXPECT_EQ(store.getInt("coins"), 5000);
    if (!hold.atTheStart) {
        ASSERT_TRUE(holder.start());
    }

    // A purchase in every frame, through the hold.
    Frames frames(store, clock);
    int coins = 5000;
    std::optional<Clock::duration> saidAfter;
    for (Clock::duration held{}; held < hold.length; held += kFrame) {
        frames.play([&] { store.setInt("coins", --coins); });
        if (!saidAfter && !notices.empty()) saidAfter = held;
    }
    EXPECT_EQ(frames.waits, 0) << "the store waited " << frames.waits << " times in " << frames.count << " frames";
    // Then nothing more changes, and the loop alone brings the last purchase to the file.
    holder.release();
    const std::optional<Clock::duration> saved =
        frames.playUntil([&] { return savedValue(file, "coins") == std::to_string(coins); }, 5s);
    ASSERT_TRUE(saved) << "the purchase was not saved within 5 s of the end of the hold";
    EXPECT_LE(*saved, kLandsWithin) << ms(*saved) << " ms after the end of the hold";

    store.setInt("wallpaper", 3);
    store.flush();
    EXPECT_EQ(savedValue(file, "wallpaper"), "3");
    // A hold of a few seconds is said once, as soon as the changes have waited that long for it, and so is its end; a
    // shorter one passes without a word.
    const bool said = hold.length > kHoldSaid;
    if (said) {
        ASSERT_TRUE(saidAfter);
        EXPECT_GE(*saidAfter, kHoldSaid);
        EXPECT_LT(*saidAfter, kHoldSaid + kFrame) << ms(*saidAfter) << " ms into the hold";
    }
    const std::vector<std::string> lines = {
        "Progress is waiting for another program, which holds the save (database is locked); playing from memory.",
        "Progress is being saved again."};
    EXPECT_EQ(notices, said ? lines : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Holds, StoreUnderAHold,
                         testing::Values(Hold{"OneSecondAtTheStartByAWriter", false, true,
                                              "BEGIN IMMEDIATE; UPDATE store SET value = 1", 1s},
                                         Hold{"TenSecondsAtTheStart", false, true, "BEGIN EXCLUSIVE", 10s},
                                         Hold{"TenSecondsInPlay", false, false, "BEGIN EXCLUSIVE", 10s},
                                         Hold{"TenSecondsAtTheStartInTheLog", true, true, "BEGIN IMMEDIATE", 10s},
                                         Hold{"TenSecondsInPlayInTheLog", true, false, "BEGIN EXCLUSIVE", 10s},
                                         Hold{"OneSecondInPlayInTheLog", true, false, "BEGIN IMMEDIATE", 1s}),
                         [](const testing::TestParamInfo<Hold>& hold) { return hold.param.what; });

TEST_F(Store, ClosingWaitsAFewSecondsForAHoldAndThenNamesWhatItCouldNotSave) {
    struct Closing {
        const char* what;
        std::optional<Clock::duration> hold;
        bool saves;
    };
    const Closing closings[] = {{"a hold of a second", 1s, true}, {"a hold that lasts", std::nullopt, false}};
    for (const Closing& closing : closings) {
        SCOPED_TRACE(closing.what);
        const TemporaryFolder where;
        const std::filesystem::path save = where.path / "save.sqlite";
        runSql(save, "CREATE TABLE store(key TEXT PRIMARY KEY, value) WITHOUT ROWID");
        std::optional<SaveHolder> holder;
        holder.emplace(save, "BEGIN EXCLUSIVE", closing.hold);
        ASSERT_EQ(store.open(save), Result::Opened);
        ASSERT_TRUE(holder->start());
        store.setInt("wallpaper", 3);
        store.flush();
        notices.clear();
        const Clock::time_point start = Clock::now();
        store.close();
        const Clock::duration took = Clock::now() - start;
        EXPECT_LT(took, 4s);
        EXPECT_TRUE(closing.saves || took > 2s);
        holder.reset();
        EXPECT_EQ(savedValue(save, "wallpaper"), closing.saves ? std::optional<std::string>{"3"} : std::nullopt);
        if (closing.saves) {
            EXPECT_EQ(notices, std::vector<std::string>{});
        } else {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_TRUE(logged("1 value could not be saved before closing (database is locked): wallpaper."))
                << notices[0];
        }
    }
}

TEST_F(Store, PlaysFromMemoryWhereItCannotWriteAndSaysSoOnce) {
    folder.write("new folder", "a file is in the way");
    EXPECT_EQ(store.open(file), Result::MemoryOnly);
    for (const int coins : {1, 2}) {
        store.setInt("coins", coins);
        store.flush();
    }
    EXPECT_EQ(store.getInt("coins"), 2);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(Store, ClosingLetsNothingOutOfWhatTheLogThrowsAndStillNamesWhatItCouldNotSave) {
    folder.write("new folder", "a file is in the way");
    constexpr int kClosed = 0;
    EXPECT_EXIT(
        {
            {
                KeyValueStore unsaved;
                unsaved.open(file);
                unsaved.setInt("wallpaper", 3);
                setLogSink([](LogLevel, const std::string&) { throw std::bad_alloc(); });
            }
            std::_Exit(kClosed);
        },
        testing::ExitedWithCode(kClosed), "1 value could not be saved before closing: wallpaper");
}

/// A disk of its own for the save, small enough to fill, that can be made read-only, which no file mode does for root.
/// It is mounted for this process alone, which must have only the one thread that the tests have. A system that lends
/// no namespace, as inside a chroot or with unprivileged namespaces switched off, has the tests that need it skipped.
class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
        const uid_t user = getuid();
        const gid_t group = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            refusal = format("no namespace of its own: %s", std::strerror(errno));
            return;
        }
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << format("0 %d 1", user);
        std::ofstream("/proc/self/gid_map") << format("0 %d 1", group);
        std::filesystem::create_directories(folder_);
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=256k") != 0) {
            refusal = format("no disk of its own: %s", std::strerror(errno));
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() { umount2(folder_.c_str(), MNT_DETACH); }

    void fill() const {
        const int filler = ::open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const char block[4096] = {};
        while (write(filler, block, sizeof block) > 0) {
        }
        close(filler);
    }
    void makeRoom() const { std::filesystem::remove(folder_ / "filler"); }
    void makeReadOnly() const { mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr); }

    std::string refusal; ///< Why there is none, if there is none.

private:
    std::filesystem::path folder_;
};

/// How soon after the disk has room again its changes must be on the file: a try that the disk refuses costs a write,
/// and they come at the most two seconds apart.
constexpr auto kRoomTakenWithin = 2s + kFrame;

struct StoreOnASmallDisk : Store {
    StoreOnASmallDisk() {
        if (!disk.refusal.empty()) return;
        store.open(file);
        store.setInt("day", 3);
        store.setString("check-in", "08:05");
        store.close();
        saved = files::read(file);
    }

    void SetUp() override {
        if (!disk.refusal.empty()) GTEST_SKIP() << disk.refusal;
    }

    void playsFromTheSaveAndLeavesItAsItWas() {
        ASSERT_EQ(store.open(file), Result::MemoryOnly);
        EXPECT_EQ(store.getInt("day"), 3);
        EXPECT_EQ(store.getString("check-in"), "08:05");
        for (const int day : {4, 5}) {
            store.setInt("day", day);
            store.flush();
        }
        EXPECT_EQ(store.getInt("day"), 5);
        EXPECT_EQ(notices.size(), 1u);
        EXPECT_TRUE(logged("not being saved"));
        store.close();
        EXPECT_EQ(files::read(file), saved);
        EXPECT_TRUE(logged("1 value could not be saved before closing"));
    }

    SmallDisk disk{file.parent_path()};
    std::optional<std::string> saved;
};

TEST_F(StoreOnASmallDisk, PlaysFromASaveInAFolderThatIsReadOnly) {
    disk.makeReadOnly();
    playsFromTheSaveAndLeavesItAsItWas();
}

TEST_F(StoreOnASmallDisk, PlaysFromASaveThatIsReadOnlyByItsOwnPermission) {
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    playsFromTheSaveAndLeavesItAsItWas();
}

TEST_F(StoreOnASmallDisk, PlaysFromASaveOnADiskThatIsFullAtTheStart) {
    disk.fill();
    playsFromTheSaveAndLeavesItAsItWas();
}

TEST_F(StoreOnASmallDisk, SavesAPurchaseOnceThereIsRoomAgainAfterAStartOnAFullDisk) {
    disk.fill();
    KeyValueStore& game = KeyValueStore::instance();
    game.setClock(clock.reading());
    ASSERT_EQ(game.open(file), Result::MemoryOnly);
    changeCoins(5000);
    EXPECT_EQ(notices.size(), 1u);
    disk.makeRoom();
    purchase("Skin_wallpaper_2", 80);
    // The loop brings it to the file, with no other purchase to follow.
    Frames frames(game, clock);
    EXPECT_TRUE(frames.playUntil([&] { return savedValue(file, "SAVE_ID_INT_COIN") == "4920"; }, kRoomTakenWithin));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_TRUE(logged("being saved again"));
    EXPECT_EQ(savedValue(file, "Skin_wallpaper_2"), "1");
    EXPECT_EQ(savedValue(file, "day"), "3");
    game.close();
    game.setClock(Clock::now);
}

TEST_F(StoreOnASmallDisk, ReplacesADamagedSaveOnceThereIsRoomAgainAndLeavesItInPlaceUntilThen) {
    // A wrong count of free pages, which loses no value, in a save in the rollback journal, which is read with no
    // file beside it even on a full disk.
    overwrite(file, kJournalVersionsAt, std::string("\1\1", 2));
    overwrite(file, kFreePageCountAt, std::string("\0\0\0\3", 4));
    const std::optional<std::string> damaged = files::read(file);
    disk.fill();
    ASSERT_EQ(store.open(file), Result::MemoryOnly);
    EXPECT_EQ(store.getInt("day"), 3);
    EXPECT_EQ(files::read(file), damaged);
    store.setInt("day", 4);
    store.flush();
    disk.makeRoom();
    Frames frames(store, clock);
    EXPECT_TRUE(frames.playUntil([&] { return savedValue(file, "day") == "4"; }, kRoomTakenWithin));
    EXPECT_EQ(savedValue(file, "check-in"), "08:05");
    EXPECT_EQ(files::read(file.string() + ".damaged-1"), damaged);
    EXPECT_TRUE(logged("not being saved"));
    EXPECT_TRUE(logged("with the 2 values"));
}

TEST_F(StoreOnASmallDisk, KeepsWhatItCouldNotWriteAndSavesItSoonAfterThereIsRoomAgain) {
    ASSERT_EQ(store.open(file), Result::Opened);
    store.setInt("coins", 10);
    store.flush();
    disk.fill();
    Frames frames(store, clock);
    for (const int coins : {20, 30}) {
        frames.play([&] {
            store.setInt("coins", coins);
            store.setString("check-in", format("08:%d", coins));
        });
    }
    EXPECT_EQ(notices.size(), 1u);
    disk.makeRoom();
    // Nothing changes any more: the loop alone brings the changes to the file.
    EXPECT_TRUE(frames.playUntil([&] { return savedValue(file, "coins") == "30"; }, kRoomTakenWithin))
        << "not saved within " << ms(kRoomTakenWithin) << " ms";
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_TRUE(logged("being saved again"));
    store.close();
    KeyValueStore reader;
    ASSERT_EQ(reader.open(file), Result::Opened);
    EXPECT_EQ(reader.getInt("coins"), 30);
    EXPECT_EQ(reader.getString("check-in"), "08:30");
    EXPECT_EQ(reader.getInt("day"), 3);
}

/// A game that does something at its start, and then runs until that ends it.
struct Game : Application {
    explicit Game(std::function<void(Application&)> start) : start(std::move(start)) {}
    bool onLaunch() override {
        start(*this);
        return true;
    }
    void onBackground() override {}
    void onForeground() override {}
    ContextAttributes contextAttributes() const override { return {}; }

    std::function<void(Application&)> start;
};

TEST_F(Store, AGameThatAnotherLibraryEndsSavesWhatItHadNotFlushed) {
    // Xlib ends the program through exit() when the connection to the display is lost.
    EXPECT_EXIT(
        {
            KeyValueStore::instance().open(file);
            Game game([](Application& running) {
                KeyValueStore::instance().setInt("coins", 40);
                Director::instance().schedulerFor(&running).scheduleOnce("lost", 0.05f, [] { std::exit(3); });
            });
            runApplication(game);
        },
        testing::ExitedWithCode(3), "");
    ASSERT_EQ(store.open(file), Result::Opened);
    EXPECT_EQ(store.getInt("coins"), 40);
}

TEST_F(Store, TheGameLoopSavesWhatAHoldKeptBackAtOnceAfterItsEndWithoutAnotherChange) {
    runSql(file, "PRAGMA journal_mode=WAL; CREATE TABLE store(key TEXT PRIMARY KEY, value) WITHOUT ROWID");
    SaveHolder holder(file, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(holder.start());
    // Long enough for tries that grow rarer to be a second apart, as they were once.
    constexpr float kHeldFor = 2;
    constexpr float kLookedAfter = std::chrono::duration<float>(kLandsWithin).count();
    constexpr int kSaved = 0;
    constexpr int kNotSaved = 4;
    EXPECT_EXIT(
        {
            KeyValueStore::instance().open(file);
            Game game([&](Application& running) {
                KeyValueStore::instance().setInt("coins", 40);
                KeyValueStore::instance().flush();
                Scheduler& scheduler = Director::instance().schedulerFor(&running);
                scheduler.scheduleOnce("release", kHeldFor, [&] {
                    holder.release();
                    scheduler.scheduleOnce("look", kLookedAfter,
                                           [&] { std::_Exit(savedValue(file, "coins") == "40" ? kSaved : kNotSaved); });
                });
            });
            runApplication(game);
        },
        testing::ExitedWithCode(kSaved), "");
}

TEST_F(Store, IsOpenedByOneAtATime) {
    ASSERT_EQ(store.open(file), Result::Opened);
    KeyValueStore second;
    EXPECT_EQ(second.open(file), Result::InUse);
    store.close();
    EXPECT_EQ(second.open(file), Result::Opened);
}

} // namespace
} // namespace game
