// Another program that holds the save, as a backup tool may, for the tests and the bench.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace game {

/// Another program that holds the save, in a process of its own. It is made before this process opens the file, since
/// SQLite's locks only keep apart processes that share no connection.
class SaveHolder {
public:
    /// Holds the lock that the SQL `lock` takes for `length`, or until it is released, or until the end for none.
    explicit SaveHolder(const std::filesystem::path& file, const char* lock,
                        std::optional<std::chrono::steady_clock::duration> length = std::nullopt);
    SaveHolder(const SaveHolder&) = delete;
    SaveHolder& operator=(const SaveHolder&) = delete;
    ~SaveHolder();

    /// Takes the lock; whether it was taken.
    bool start();
    /// Lets go of a lock held until released, and returns once it has; also from a process forked from this one.
    void release();
    /// Whether its process has ended.
    bool released();

private:
    pid_t process_ = -1;
    int orders_[2] = {-1, -1};
    int replies_[2] = {-1, -1};
    bool ended_ = false;
};

} // namespace game
