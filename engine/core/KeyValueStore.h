// Saved values under text keys. They live in memory; a flush writes the changes to SQLite in one transaction.
#pragma once

#include "engine/core/StoreSalvage.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

struct sqlite3;

namespace engine {

class KeyValueStore {
public:
    using Clock = std::chrono::steady_clock;

    enum class OpenResult {
        Opened,
        /// The file cannot be written now: it is read if it can be, and changes live in memory. Unless the file is
        /// read-only by its own permission, later flushes try to open it again and write them.
        MemoryOnly,
        InUse, ///< Another process has the file open.
    };

    /// The game's store. Until it is opened it works from memory.
    static KeyValueStore& instance();

    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    ~KeyValueStore() { close(); }

    /// Waits a small part of a frame for another program's lock. A damaged file is moved aside as it was, once a fresh
    /// one that holds every value that could still be read is safe on the disk.
    OpenResult open(const std::filesystem::path& file);
    /// Flushes, waiting a few seconds for another program that holds the file, and lets go of it. What could still not
    /// be written is named in one line of the log, even where the log throws on the way.
    void close() noexcept;
    /// Writes the changes without waiting for anything: while the file refuses them, as another program's hold or a
    /// full disk does, they stay pending. Under a hold, every flush asks again; after a refusal that cost a write or an
    /// opening of the file, the next try comes after a while that grows with each such refusal.
    void flush();
    /// Tries again what the file refused, when its time comes, without waiting for another change. The game's loop
    /// calls it every frame.
    void retry();
    /// The clock that the tries and the lines about them go by: the steady clock, unless a test gives its own.
    /// Closing waits by the steady clock all the same.
    void setClock(std::function<Clock::time_point()> clock);

    // A value kept as another type reads as what it plainly holds, as SQLite converts it: a whole number kept as text
    // or as a real, a number kept as text, a truth kept as 0, 1, "true" or "false". Anything else reads as empty.
    std::optional<int> findInt(const std::string& key) const;
    std::optional<float> findFloat(const std::string& key) const;
    std::optional<bool> findBool(const std::string& key) const;

    int getInt(const std::string& key, int fallback = 0) const { return findInt(key).value_or(fallback); }
    float getFloat(const std::string& key, float fallback = 0) const { return findFloat(key).value_or(fallback); }
    bool getBool(const std::string& key, bool fallback = false) const { return findBool(key).value_or(fallback); }
    /// Empty unless it is kept as text.
    std::string getString(const std::string& key) const;

    void setInt(const std::string& key, int value) { set(key, std::int64_t{value}); }
    void setFloat(const std::string& key, float value) { set(key, double{value}); }
    void setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }
    void setString(const std::string& key, std::string value) { set(key, std::move(value)); }

private:
    using Value = salvage::Value;

    template <class T> const T* find(const std::string& key) const;
    void set(const std::string& key, Value value);
    int connect(const std::filesystem::path& file, bool read, Clock::duration wait);
    bool takeLock();
    int writePending(Clock::duration wait);
    void settle(int status);
    int readWithoutWriting(const std::filesystem::path& file);
    int readFrom(const std::filesystem::path& file, const char* way);
    int readAll();
    int replaceDamaged();
    int writeChanges();
    void disconnect();
    void reportReplaced(const std::filesystem::path& aside) const;
    void reportUnwritable(const std::string& reason);
    void reportHeld();
    void reportWritable();
    void reportLost() noexcept;

    salvage::Rows values_;
    std::set<std::string> changed_;
    std::filesystem::path file_; ///< The save while it is open, connected or not.
    sqlite3* database_ = nullptr;
    int lockDescriptor_ = -1;
    bool reconnecting_ = false; ///< Whether a flush opens the file again, which could not be opened for writing.
    bool salvaging_ = false;    ///< Whether a damaged file waits to be replaced before the file is opened again.
    int replacementError_ = 0;  ///< Why the damaged file could not be replaced.
    bool unwritable_ = false;   ///< Whether the last write failed, as the owner was last told.
    int refusedWith_ = 0;       ///< Why the last try was refused, if it was: SQLite's status, 0 after a write.
    std::string refusal_;       ///< Why the last write failed.
    std::function<Clock::time_point()> clock_ = Clock::now;
    Clock::duration backoff_{}; ///< How long the last costly refusal keeps flushes from trying; none after a write.
    Clock::time_point nextTry_{};
    std::optional<Clock::time_point> heldSince_; ///< When another program first refused changes that still wait.
};

} // namespace engine
