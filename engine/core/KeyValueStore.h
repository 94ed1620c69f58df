// Saved values under text keys. They live in memory; a flush writes the changes to SQLite in one transaction.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

class KeyValueStore {
public:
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

    /// Waits for another program's lock no longer than a flush does. A damaged file is moved aside as it was, and a
    /// fresh one started with every value that could still be read.
    OpenResult open(const std::filesystem::path& file);
    /// Flushes, waiting a few seconds for another program that holds the file, and lets go of it. What could still not
    /// be written is named in one line of the log, even where the log throws on the way.
    void close() noexcept;
    /// Writes the changes without keeping a frame waiting: while the file refuses them, as another program's hold or
    /// a full disk does, they stay pending, and tries come only after a while that grows with each refusal.
    void flush();
    /// Tries again, when that while is over, what the file refused, without waiting for another change. The game's
    /// loop calls it every frame.
    void retry();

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
    using Clock = std::chrono::steady_clock;
    using Value = std::variant<std::int64_t, double, std::string>;

    template <class T> const T* find(const std::string& key) const;
    void set(const std::string& key, Value value);
    int connect(const std::filesystem::path& file, bool read);
    bool takeLock();
    int writePending(Clock::duration wait);
    void settle(int status);
    int readWithoutWriting(const std::filesystem::path& file);
    int readFrom(const std::filesystem::path& file, const char* way);
    int readAll();
    void readWhatStillReads(sqlite3* database);
    void readPastTheHeader(const std::filesystem::path& file);
    int readRows(sqlite3* database, const char* select);
    int writeChanges();
    void disconnect();
    void reportUnwritable(const std::string& reason);
    void reportHeld();
    void reportWritable();
    void reportLost() noexcept;

    std::map<std::string, Value> values_;
    std::set<std::string> changed_;
    std::filesystem::path file_; ///< The save while it is open, connected or not.
    sqlite3* database_ = nullptr;
    int lockDescriptor_ = -1;
    bool reconnecting_ = false; ///< Whether a flush opens the file again, which could not be opened for writing.
    bool unwritable_ = false;   ///< Whether the last write failed, as the owner was last told.
    std::string refusal_;       ///< Why the last write failed.
    Clock::duration backoff_{}; ///< How long the last refusal keeps flushes from trying; none after a write.
    Clock::time_point nextTry_{};
    Clock::time_point heldSince_{}; ///< When another program first refused changes that still wait; none otherwise.
};

} // namespace engine
