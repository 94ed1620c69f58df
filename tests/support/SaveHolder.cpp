/*
 * Holds an SQLite lock in a forked child, steered by single bytes over two pipes. The child waits
 * for start's byte, runs the lock's SQL and answers whether it worked; release sends a second byte
 * and waits for the answer that follows the closing of the database. So start must come before
 * release, and release suits only a holder made without a length, as a timed one never answers it.
 */
#include "tests/support/SaveHolder.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace game {

SaveHolder::SaveHolder(const std::filesystem::path& file, const char* lock,
                       std::optional<std::chrono::steady_clock::duration> length) {
    if (pipe(orders_) != 0 || pipe(replies_) != 0) throw std::runtime_error("no pipe");
    process_ = fork();
    // Only the parent returns to the caller. Every path of the child ends in _exit, so it never
    // runs the test's code or its exit handlers.
    if (process_ != 0) return;
    char order = 0;
    if (read(orders_[0], &order, 1) != 1) _exit(EXIT_FAILURE);
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    const char held = sqlite3_exec(database, lock, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (write(replies_[1], &held, 1) != 1) _exit(EXIT_FAILURE);
    if (length) {
        std::this_thread::sleep_for(*length);
    } else if (read(orders_[0], &order, 1) == 1) {
        sqlite3_close(database); // What it began is rolled back, and the lock goes.
        if (write(replies_[1], &held, 1) != 1) _exit(EXIT_FAILURE);
    }
    _exit(EXIT_SUCCESS); // As a program that ends: the lock goes with it, and what it began is rolled back.
}

SaveHolder::~SaveHolder() {
    // A child that released() has reaped is not signalled, since its process number may belong to
    // another by now.
    if (!released()) kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
    for (const int end : {orders_[0], orders_[1], replies_[0], replies_[1]}) close(end);
}

bool SaveHolder::start() {
    char held = 0;
    return write(orders_[1], "!", 1) == 1 && read(replies_[0], &held, 1) == 1 && held;
}

void SaveHolder::release() {
    char released = 0;
    if (write(orders_[1], "!", 1) != 1 || read(replies_[0], &released, 1) != 1) {
        throw std::runtime_error("the holder of the save did not let go");
    }
}

bool SaveHolder::released() {
    // Remembered, because a child can be reaped only once and a second waitpid would fail.
    if (!ended_) ended_ = waitpid(process_, nullptr, WNOHANG) == process_;
    return ended_;
}

} // namespace game
