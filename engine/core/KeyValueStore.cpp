#include "engine/core/KeyValueStore.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
using namespace std::chrono_literals;

/// How long the reading at the start waits for another program that holds the file: a small part of a frame, which
/// a passing hold, as a backup tool's, fits in. A try while the game plays never waits.
constexpr auto kOpeningWait = 20ms;
/// A try that is refused for want of room, or by the file, costs a write, and one that must open the file again under
/// another program's hold costs its opening: after each, the next waits a while, which doubles with each refusal.
/// Pending changes reach the file within the longest of these once it takes them again.
constexpr auto kFirstBackoff = 100ms;
constexpr auto kLongestBackoff = 2000ms;
constexpr auto kLongestReopeningBackoff = 400ms;
/// How long changes wait for another program before the log says so: a backup tool's hold passes without a word.
constexpr auto kHoldSaid = 3000ms;
/// How long closing waits for another program to let go, so that the last purchase is not lost to a short hold.
constexpr auto kClosingWait = 3000ms;
/// The pause between tries while closing, for a hold that SQLite does not wait for, as one on changing the journal.
constexpr auto kClosingPause = 50ms;
/// How many of the values that could not be saved the last line names.
constexpr std::size_t kLostNamed = 8;

Statement prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

int milliseconds(std::chrono::steady_clock::duration duration) {
    return static_cast<int>(std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(duration).count()));
}

/// Opens the file so that a statement waits as long as `wait` for another program's lock before it fails.
int openWaiting(const std::string& name, int flags, std::chrono::steady_clock::duration wait, sqlite3** database) {
    const int status = sqlite3_open_v2(name.c_str(), database, flags, nullptr);
    if (status == SQLITE_OK) sqlite3_busy_timeout(*database, milliseconds(wait));
    return status;
}

/// Whether another program holds the file, which it lets go of again.
bool meansHeld(int status) { return (status & 0xff) == SQLITE_BUSY || (status & 0xff) == SQLITE_LOCKED; }

/// Whether the disk or the folder refuses every write, as a read-only one or one without leave to write does.
bool meansNeverWritable(int error) { return error == EROFS || error == EACCES || error == EPERM; }

/// A save without leave to be written, as its owner may leave one to keep it as it is: root, who may write it anyway,
/// goes by its mode.
bool isWriteProtected(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return false;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           (access(file.c_str(), W_OK) != 0 && meansNeverWritable(errno));
}

int execute(sqlite3* database, const char* sql) { return sqlite3_exec(database, sql, nullptr, nullptr, nullptr); }

int checkIntegrity(sqlite3* database) {
    const Statement check = prepare(database, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return sqlite3_errcode(database);
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    return verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0 ? SQLITE_OK : SQLITE_CORRUPT;
}

/// A plain SQLITE_ERROR from our fixed statements means that the file holds some other table.
bool meansDamage(int status) { return status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR; }

/// The number that the whole text spells, spaces around it allowed; none for "12 apples", "0x1F", "nan" or "".
std::optional<double> numberIn(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number)) return {};
    return number;
}

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    return std::ranges::equal(text, word, [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

/// A path as the path of a file: URI, in which only letters, digits and a few marks stand for themselves.
std::string escapedForUri(const std::string& path) {
    std::string escaped;
    for (const char c : path) {
        if (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/-._~", c)) {
            escaped += c;
        } else {
            escaped += format("%%%02X", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

} // namespace

KeyValueStore& KeyValueStore::instance() {
    static auto* store = new KeyValueStore;
    return *store;
}

KeyValueStore::OpenResult KeyValueStore::open(const fs::path& file) {
    close();
    values_.clear();
    changed_.clear();

    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    file_ = file;
    const int folderError = takeLock() ? 0 : errno;
    if (folderError == EWOULDBLOCK) {
        close();
        return OpenResult::InUse;
    }

    // A damaged file's replacement that a crash cut short is finished before anything is read.
    const std::optional<fs::path> finished = folderError ? std::nullopt : salvage::finishReplacing(file);
    // The file is judged as it was found, so that a damaged one is set aside byte for byte.
    const int found = readWithoutWriting(file);
    if (finished) reportReplaced(*finished);
    salvaging_ = meansDamage(found);
    const int replacement = salvaging_ ? replaceDamaged() : SQLITE_OK;
    const bool protectedFile = isWriteProtected(file);
    const int status = replacement != SQLITE_OK ? replacement
                       : protectedFile          ? SQLITE_READONLY
                                                : connect(file, true, kOpeningWait);
    if (status == SQLITE_OK) {
        flush();
        return OpenResult::Opened;
    }
    // A save that can be read but not written is still the child's: the game plays from its values and leaves it be.
    // Another program's hold is said as one in play is, once changes have waited for it a while.
    if (folderError) {
        reportUnwritable(format("%s: %s", file.parent_path().c_str(), std::strerror(folderError)));
    } else if (salvaging_) {
        reportUnwritable(format("%s: %s", file.c_str(), std::strerror(replacementError_)));
    } else if (!meansHeld(status)) {
        reportUnwritable(format("%s: %s", file.c_str(), sqlite3_errstr(status)));
    }
    settle(status);
    // A full disk or another program's hold passes, and the next flushes try again. One whose values could not be
    // read waits for the next start instead, lest this run's values be written over the child's; so does a damaged
    // one that could not be replaced where nothing can be written.
    const bool known = found == SQLITE_OK || salvaging_ || !fs::exists(file, ignored);
    const bool neverWritable = meansNeverWritable(folderError) || (salvaging_ && meansNeverWritable(replacementError_));
    reconnecting_ = known && !protectedFile && !neverWritable && (status & 0xff) != SQLITE_READONLY;
    return OpenResult::MemoryOnly;
}

void KeyValueStore::setClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }

bool KeyValueStore::takeLock() {
    const std::string lock = file_.string() + ".lock";
    lockDescriptor_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const int folderError = lockDescriptor_ < 0 ? errno : 0;
    // In a folder that cannot be written, a lock file left there still keeps a second copy of the game away.
    if (lockDescriptor_ < 0) lockDescriptor_ = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockDescriptor_ >= 0 && flock(lockDescriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(lockDescriptor_);
        lockDescriptor_ = -1;
        errno = EWOULDBLOCK;
        return false;
    }
    errno = folderError;
    return folderError == 0;
}

int KeyValueStore::readWithoutWriting(const fs::path& file) {
    // Read-only still shares the companion files of the journal, which a full disk or a locked folder may refuse;
    // the file by itself then holds everything up to the last clean ending. Only a reading through the journal tells
    // damage: without it, a file that another program left in the middle of a write looks damaged until rolled back.
    const int status = readFrom(file, "mode=ro");
    if (status == SQLITE_OK || meansDamage(status)) return status;
    if (readFrom(file, "immutable=1") == SQLITE_OK) return SQLITE_OK;
    values_.clear();
    return status;
}

int KeyValueStore::readFrom(const fs::path& file, const char* way) {
    const std::string uri = format("file:%s?%s", escapedForUri(fs::absolute(file).string()).c_str(), way);
    int status = openWaiting(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, kOpeningWait, &database_);
    if (status == SQLITE_OK) status = checkIntegrity(database_);
    if (status == SQLITE_OK) status = readAll();
    if (meansDamage(status)) salvage::readWhatStillReads(database_, values_);
    disconnect();
    // The reading that yields the most values is kept, the one of the file as it was found among them.
    if (meansDamage(status)) {
        salvage::Rows pastTheHeader = salvage::readPastTheHeader(file);
        if (pastTheHeader.size() > values_.size()) values_ = std::move(pastTheHeader);
    }
    return status;
}

int KeyValueStore::replaceDamaged() {
    // A fresh save that an earlier try left whole, short of its place, takes it; otherwise one is made of the values.
    if (const std::optional<fs::path> finished = salvage::finishReplacing(file_)) {
        salvaging_ = false;
        reportReplaced(*finished);
        return SQLITE_OK;
    }
    const salvage::Replaced replaced = salvage::replaceDamaged(file_, values_);
    replacementError_ = replaced.error;
    if (replaced.error) return replaced.error == ENOSPC ? SQLITE_FULL : SQLITE_CANTOPEN;
    salvaging_ = false;
    reportReplaced(replaced.aside);
    return SQLITE_OK;
}

int KeyValueStore::connect(const fs::path& file, bool read, Clock::duration wait) {
    int status = openWaiting(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, wait, &database_);
    // A save that another program left in the rollback journal changes over to the write-ahead log. In a frame it
    // does so without waiting for the disk: the change is a few bytes of the header, which lie in the first sector.
    if (status == SQLITE_OK && !read) status = execute(database_, "PRAGMA synchronous=OFF");
    if (status == SQLITE_OK) status = execute(database_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    if (status == SQLITE_OK && !salvage::holdsTheStore(database_)) status = execute(database_, salvage::kTable);
    if (status == SQLITE_OK && read) status = readAll();
    if (status != SQLITE_OK) disconnect();
    return status;
}

int KeyValueStore::readAll() {
    // A file without the table, as an empty one, holds no values yet.
    return salvage::holdsTheStore(database_) ? salvage::readRows(database_, "SELECT key, value FROM store", values_)
                                             : SQLITE_OK;
}

void KeyValueStore::flush() {
    if (changed_.empty() || !(database_ || reconnecting_)) return;
    const Clock::time_point now = clock_();
    // Changes wait for another program's hold from the first that it kept back, tried or not.
    if (!heldSince_ && meansHeld(refusedWith_)) heldSince_ = now;
    if (heldSince_ && now - *heldSince_ >= kHoldSaid) reportHeld();
    if (now < nextTry_) return;
    settle(writePending(Clock::duration{}));
}

void KeyValueStore::retry() {
    if (refusedWith_ != SQLITE_OK) flush();
}

int KeyValueStore::writePending(Clock::duration wait) {
    if (!database_) {
        if (!reconnecting_) return SQLITE_READONLY;
        if (lockDescriptor_ < 0 && !takeLock() && errno == EWOULDBLOCK) { // Another copy of the game came meanwhile.
            reconnecting_ = false;
            return SQLITE_BUSY;
        }
        if (salvaging_) {
            if (const int status = replaceDamaged(); status != SQLITE_OK) return status;
        }
        if (const int status = connect(file_, false, wait); status != SQLITE_OK) return status;
    }
    sqlite3_busy_timeout(database_, milliseconds(wait));
    int status = execute(database_, "BEGIN IMMEDIATE");
    if (status == SQLITE_OK) status = writeChanges();
    if (status == SQLITE_OK) status = execute(database_, "COMMIT");
    if (status == SQLITE_OK) {
        changed_.clear();
    } else { // The changes stay pending, so a later flush tries them again.
        execute(database_, "ROLLBACK");
    }
    return status;
}

void KeyValueStore::settle(int status) {
    refusedWith_ = status;
    if (status == SQLITE_OK) {
        backoff_ = {};
        nextTry_ = {};
        heldSince_.reset();
        reportWritable();
        return;
    }
    refusal_ = sqlite3_errstr(status);
    const Clock::time_point now = clock_();
    const bool held = meansHeld(status);
    if (held && database_) {
        // Asking an open file for its lock costs nothing, so the next flush or frame asks again.
        backoff_ = {};
        nextTry_ = {};
    } else {
        // A refused write, or an opening of the file, costs more, so while the refusals go on the tries grow rarer.
        const Clock::duration longest = held ? kLongestReopeningBackoff : kLongestBackoff;
        backoff_ = std::clamp<Clock::duration>(backoff_ * 2, kFirstBackoff, longest);
        nextTry_ = now + backoff_;
    }
    if (!held) {
        heldSince_.reset();
        reportUnwritable(refusal_);
    } else if (!heldSince_ && !changed_.empty()) {
        heldSince_ = now;
    }
}

int KeyValueStore::writeChanges() {
    const Statement write = prepare(database_, "INSERT OR REPLACE INTO store(key, value) VALUES(?, ?)");
    if (!write) return sqlite3_errcode(database_);
    for (const std::string& key : changed_) {
        sqlite3_bind_text(write.get(), 1, key.c_str(), -1, nullptr);
        if (const auto* whole = find<std::int64_t>(key)) sqlite3_bind_int64(write.get(), 2, *whole);
        if (const auto* real = find<double>(key)) sqlite3_bind_double(write.get(), 2, *real);
        if (const auto* text = find<std::string>(key)) sqlite3_bind_text(write.get(), 2, text->c_str(), -1, nullptr);
        if (const int status = sqlite3_step(write.get()); status != SQLITE_DONE) return status;
        sqlite3_reset(write.get());
    }
    return SQLITE_OK;
}

void KeyValueStore::close() noexcept {
    try {
        const Clock::time_point deadline = Clock::now() + kClosingWait;
        while (!changed_.empty() && (database_ || reconnecting_)) {
            const int status = writePending(deadline - Clock::now());
            settle(status);
            if (!meansHeld(status) || Clock::now() >= deadline) break;
            std::this_thread::sleep_for(std::min<Clock::duration>(kClosingPause, deadline - Clock::now()));
        }
    } catch (...) {
        // What the log threw on the way ends the writing, and what is left is named below all the same.
    }
    if (!file_.empty() && !changed_.empty()) reportLost();
    disconnect();
    if (lockDescriptor_ >= 0) ::close(lockDescriptor_);
    lockDescriptor_ = -1;
    file_.clear();
    reconnecting_ = false;
    salvaging_ = false;
    refusedWith_ = SQLITE_OK;
    backoff_ = {};
    nextTry_ = {};
    heldSince_.reset();
}

void KeyValueStore::reportLost() noexcept {
    try {
        std::string names;
        std::size_t named = 0;
        for (const std::string& key : changed_) {
            if (named == kLostNamed) {
                names += format(" and %zu more", changed_.size() - named);
                break;
            }
            names += (named++ ? ", " : "") + key;
        }
        logNotice("%zu %s could not be saved before closing (%s): %s.", changed_.size(),
                  changed_.size() == 1 ? "value" : "values", refusal_.c_str(), names.c_str());
    } catch (...) {
        // A log that cannot take the line, as one without memory to spare, still leaves the count and the first name
        // on standard error, which needs none.
        const char* first = changed_.begin()->c_str();
        changed_.size() == 1 ? std::fprintf(stderr, "1 value could not be saved before closing: %s.\n", first)
                             : std::fprintf(stderr, "%zu values could not be saved before closing, %s among them.\n",
                                            changed_.size(), first);
    }
}

void KeyValueStore::disconnect() {
    sqlite3_close(database_);
    database_ = nullptr;
}

void KeyValueStore::reportReplaced(const fs::path& aside) const {
    if (aside.empty()) return; // Set aside by hand since.
    const std::size_t carried = values_.size();
    logNotice("The save file was damaged. It is kept as %s, and a fresh save starts with the %zu %s that could still "
              "be read.",
              aside.c_str(), carried, carried == 1 ? "value" : "values");
}

void KeyValueStore::reportUnwritable(const std::string& reason) {
    if (!unwritable_) logNotice("Progress is not being saved (%s); playing from memory.", reason.c_str());
    unwritable_ = true;
}

void KeyValueStore::reportHeld() {
    if (!unwritable_) {
        logNotice("Progress is waiting for another program, which holds the save (%s); playing from memory.",
                  refusal_.c_str());
    }
    unwritable_ = true;
}

void KeyValueStore::reportWritable() {
    if (unwritable_) logNotice("Progress is being saved again.");
    unwritable_ = false;
}

template <class T> const T* KeyValueStore::find(const std::string& key) const {
    const auto entry = values_.find(key);
    return entry == values_.end() ? nullptr : std::get_if<T>(&entry->second);
}

void KeyValueStore::set(const std::string& key, Value value) {
    const auto [entry, added] = values_.try_emplace(key, value);
    if (!added && entry->second == value) return;
    entry->second = std::move(value);
    changed_.insert(key);
}

std::optional<int> KeyValueStore::findInt(const std::string& key) const {
    using Limits = std::numeric_limits<int>;
    std::optional<double> number;
    if (const auto* whole = find<std::int64_t>(key)) {
        return static_cast<int>(std::clamp<std::int64_t>(*whole, Limits::min(), Limits::max()));
    }
    if (const auto* real = find<double>(key)) number = *real;
    if (const auto* text = find<std::string>(key)) number = numberIn(*text);
    if (!number || std::trunc(*number) != *number) return std::nullopt;
    return static_cast<int>(std::clamp<double>(*number, Limits::min(), Limits::max()));
}

std::optional<float> KeyValueStore::findFloat(const std::string& key) const {
    if (const auto* real = find<double>(key)) return static_cast<float>(*real);
    if (const auto* whole = find<std::int64_t>(key)) return static_cast<float>(*whole);
    if (const auto* text = find<std::string>(key)) {
        if (const std::optional<double> number = numberIn(*text)) return static_cast<float>(*number);
    }
    return std::nullopt;
}

std::optional<bool> KeyValueStore::findBool(const std::string& key) const {
    if (const auto* text = find<std::string>(key)) {
        if (equalsIgnoringCase(*text, "true")) return true;
        if (equalsIgnoringCase(*text, "false")) return false;
    }
    const std::optional<int> whole = findInt(key);
    return whole ? std::optional{*whole != 0} : std::nullopt;
}

std::string KeyValueStore::getString(const std::string& key) const {
    const auto* value = find<std::string>(key);
    return value ? *value : "";
}

} // namespace engine
