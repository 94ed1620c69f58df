// The save under strain, in the real game played in real time: another program that holds it, as a backup tool may,
// and a start from a damaged one that seems huge.
#include "Classes/Entity/Progress.h"
#include "Classes/Entity/SaveManage.h"
#include "bench/Bench.h"
#include "tests/support/SaveHolder.h"

#include <sqlite3.h>

#include <fstream>
#include <thread>

namespace bench {
namespace {

using namespace game;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// Enough for a purchase in every frame of the longest hold.
constexpr int kCoinsToSpend = 1'000'000;
/// How long a purchase may take to reach the file after a hold before it counts as lost: far past its target.
constexpr Seconds kLongestSaving{10};
/// Besides the day and the coins: enough values that reading them is a real part of the start.
constexpr int kExtraValues = 2000;
/// Where the header keeps the number of the change that its page count was last written with.
constexpr std::streamoff kCountValidForAt = 92;

/// The game's loop: a frame whenever a step is due, each timed along with the store's part in it.
class Loop {
public:
    /// As the game's loop makes one: the store tries again what the file refused, the steps that are due are taken,
    /// with a purchase among them if asked, and the frame is drawn and presented.
    void frame(Harness& game, bool purchasing) {
        int steps = 0;
        for (;;) {
            const Clock::time_point now = Clock::now();
            steps = counter.stepsFor(Seconds(now - std::exchange(previous, now)).count());
            if (steps > 0) break;
            std::this_thread::sleep_for(Seconds(counter.secondsUntilNextStep()));
        }
        Stopwatch watch;
        KeyValueStore::instance().retry();
        const double retryMs = watch.lapMs();
        for (int step = 0; step < steps; ++step) game.step();
        const double stepMs = watch.lapMs();
        if (purchasing) changeCoins(-1);
        const double purchaseMs = watch.lapMs();
        Director::instance().draw();
        Director::instance().renderer()->present();
        finishDrawing();
        const double inStoreMs = retryMs + purchaseMs;
        figures.longestMs = std::max(figures.longestMs, inStoreMs + stepMs + watch.lapMs());
        figures.longestInStoreMs = std::max(figures.longestInStoreMs, inStoreMs);
        storeMs += inStoreMs;
        ++frames;
    }

    HeldFrames result() const {
        HeldFrames result = figures;
        result.storeMsAFrame = frames ? storeMs / frames : 0;
        return result;
    }

private:
    StepCounter counter;
    Clock::time_point previous = Clock::now();
    HeldFrames figures{};
    double storeMs = 0;
    int frames = 0;
};

/// The balance as another program reads it from the file.
std::string savedCoins(const std::filesystem::path& file) {
    std::string coins;
    sqlite3* database = nullptr;
    sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(database, "SELECT value FROM store WHERE key = 'SAVE_ID_INT_COIN'", -1, &select, nullptr);
    if (sqlite3_step(select) == SQLITE_ROW) coins = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    sqlite3_finalize(select);
    sqlite3_close(database);
    return coins;
}

/// Another program's hold on the save in WAL mode, as a backup tool takes it.
constexpr const char* kHold = "BEGIN IMMEDIATE";

void take(SaveHolder& holder) {
    if (!holder.start()) throw std::runtime_error("the other program could not hold the save");
}

} // namespace

HeldFrames playThroughAHold(double seconds, bool held) {
    const TemporaryFolder folder;
    const std::filesystem::path save = folder.path / "save.sqlite";
    SaveHolder holder(save, kHold);
    const std::unique_ptr<Harness> game = launchOn(save);
    changeCoins(kCoinsToSpend);
    if (held) take(holder);
    Loop loop;
    for (const auto end = Clock::now() + Seconds(seconds); Clock::now() < end;) loop.frame(*game, true);
    if (held) holder.release();
    return loop.result();
}

Saving savedAfterAHold(double seconds) {
    const TemporaryFolder folder;
    const std::filesystem::path save = folder.path / "save.sqlite";
    SaveHolder holder(save, kHold);
    const std::unique_ptr<Harness> game = launchOn(save);
    changeCoins(kCoinsToSpend);
    take(holder);
    Loop loop;
    const Clock::time_point start = Clock::now();
    const auto purchase = start + Seconds(seconds / 2), end = start + Seconds(seconds);
    for (bool purchased = false; Clock::now() < end;) {
        const bool purchasing = !purchased && Clock::now() >= purchase;
        loop.frame(*game, purchasing);
        purchased = purchased || purchasing;
    }
    holder.release();
    const Clock::time_point released = Clock::now();
    const std::string balance = std::to_string(coinBalance());
    bool saved = false;
    while (!(saved = savedCoins(save) == balance) && Clock::now() - released < kLongestSaving) loop.frame(*game, false);
    return {saved, std::chrono::duration<double, std::milli>(Clock::now() - released).count()};
}

void writeLargeSave(const std::filesystem::path& file) {
    KeyValueStore store;
    store.open(file);
    store.setInt(SaveMapping::getSaveKey(SAVE_ID_INT_GAME_DAYS), kSavedDay);
    store.setInt(SaveMapping::getSaveKey(SAVE_ID_INT_COIN), kSavedCoins);
    for (int value = 0; value < kExtraValues; ++value)
        store.setString(format("note %04d", value), format("n%d", value));
    store.close();
}

void writeHugeDamagedSave(const std::filesystem::path& intact, const std::filesystem::path& damaged,
                          std::uintmax_t bytes) {
    std::filesystem::copy_file(intact, damaged);
    {
        std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(kCountValidForAt);
        file.write("\0\0\0\0", 4);
    }
    std::filesystem::resize_file(damaged, bytes);
}

SaveStart startFrom(const std::filesystem::path& save) {
    takePeakMemory(); // The peak of the start alone.
    Stopwatch watch;
    const std::unique_ptr<Harness> game = launchOn(save);
    const double ms = watch.lapMs();
    return {ms, takePeakMemory(), currentDay(), coinBalance()};
}

} // namespace bench
