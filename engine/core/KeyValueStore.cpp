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
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
using namespace std::chrono_literals;

/// How long a flush, or the reading at the start, waits for another program that holds the file: a small part of a
/// frame, which a passing hold, as a backup tool's, fits in.
constexpr auto kFlushWait = 20ms;
/// How long flushes leave the file alone after its first refusal, and at the most: pending changes reach the file
/// within the longest of these once it takes them again.
constexpr auto kFirstBackoff = 100ms;
constexpr auto kLongestBackoff = 2000ms;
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

/// Opens the file so that a statement waits a moment for another program's lock instead of failing at once.
int openWaiting(const std::string& name, int flags, std::chrono::milliseconds wait, sqlite3** database) {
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

// The fields of a file's header that a reading past a wrong one mends, by their place.
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kPageSizeAt = 16;
constexpr std::size_t kWriteVersionAt = 18;
constexpr std::size_t kReadVersionAt = 19;
constexpr std::size_t kChangeCountAt = 24;
constexpr std::size_t kPageCountAt = 28;
constexpr std::size_t kCountValidForAt = 92;
constexpr std::size_t kSmallestPage = 512;
constexpr std::size_t kLargestPage = 65536;

void putBigEndian(std::string& bytes, std::size_t at, std::size_t width, std::size_t number) {
    for (std::size_t i = width; i-- > 0; number >>= 8) bytes[at + i] = static_cast<char>(number & 0xff);
}

/// A copy of the file, as far as it holds whole pages of `page` bytes, whose header says so.
std::string withHeaderFor(std::string bytes, std::size_t page) {
    const std::size_t pages = bytes.size() / page;
    bytes.resize(pages * page);
    putBigEndian(bytes, kPageSizeAt, 2, page == kLargestPage ? 1 : page); // The largest does not fit, and is 1.
    // Without the write-ahead log, which the copy has none of.
    bytes[kWriteVersionAt] = bytes[kReadVersionAt] = 1;
    putBigEndian(bytes, kPageCountAt, 4, pages);
    // The count holds only as long as it was written with the last change.
    bytes.replace(kCountValidForAt, 4, bytes, kChangeCountAt, 4);
    return bytes;
}

std::optional<std::string> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A database in memory that reads `bytes`, as a file that held them would read; none where SQLite refuses them.
sqlite3* openCopy(const std::string& bytes) {
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(copy);
        return nullptr;
    }
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (buffer) std::memcpy(buffer, bytes.data(), bytes.size());
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    // SQLite frees the buffer once it has done with it, and also when it refuses it.
    if (!buffer || sqlite3_deserialize(copy, "main", buffer, size, size,
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        sqlite3_close(copy);
        return nullptr;
    }
    return copy;
}

std::string columnText(const Statement& statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement.get(), column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

int checkIntegrity(sqlite3* database) {
    const Statement check = prepare(database, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return sqlite3_errcode(database);
    return columnText(check, 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

/// A plain SQLITE_ERROR from our fixed statements means that the file holds some other table.
bool meansDamage(int status) { return status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR; }

bool holdsTheStore(sqlite3* database) {
    // SQLite finds a table by its name in any case of ASCII letters, as NOCASE compares.
    const Statement table =
        prepare(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'store' COLLATE NOCASE");
    return table && sqlite3_step(table.get()) == SQLITE_ROW;
}

bool moveAside(const fs::path& file, std::size_t carried) {
    std::error_code error;
    std::string aside;
    for (int n = 1; aside.empty() || fs::exists(aside, error); ++n) aside = format("%s.damaged-%d", file.c_str(), n);
    fs::rename(file, aside, error);
    if (error) return false;
    for (const char* companion : {"-wal", "-shm", "-journal"})
        fs::rename(file.string() + companion, aside + companion, error);
    logNotice("The save file was damaged. It is kept as %s, and a fresh save starts with the %zu %s that could still "
              "be read.",
              aside.c_str(), carried, carried == 1 ? "value" : "values");
    return true;
}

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

    // The file is judged as it was found, so that a damaged one is set aside byte for byte.
    const int found = readWithoutWriting(file);
    const bool damaged = meansDamage(found);
    const bool setAside = damaged && moveAside(file, values_.size());
    // What could still be read goes into the fresh save in one transaction.
    if (setAside) {
        for (const auto& [key, value] : values_) changed_.insert(key);
    }
    const bool protectedFile = isWriteProtected(file);
    const int status = damaged && !setAside ? found : protectedFile ? SQLITE_READONLY : connect(file, true);
    if (status == SQLITE_OK) {
        flush();
        return OpenResult::Opened;
    }
    // A save that can be read but not written is still the child's: the game plays from its values and leaves it be.
    // Another program's hold is said as one in play is, once changes have waited for it a while.
    if (folderError || !meansHeld(status)) {
        reportUnwritable(folderError ? format("%s: %s", file.parent_path().c_str(), std::strerror(folderError))
                                     : format("%s: %s", file.c_str(), sqlite3_errstr(status)));
    }
    settle(status);
    // A full disk or another program's hold passes, and the next flushes try again. One whose values could not be
    // read waits for the next start instead, lest this run's values be written over the child's.
    const bool known = found == SQLITE_OK || setAside || !fs::exists(file, ignored);
    reconnecting_ = known && !protectedFile && !meansNeverWritable(folderError) && (status & 0xff) != SQLITE_READONLY;
    return OpenResult::MemoryOnly;
}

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
    int status = openWaiting(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, kFlushWait, &database_);
    if (status == SQLITE_OK) status = checkIntegrity(database_);
    if (status == SQLITE_OK) status = readAll();
    if (meansDamage(status)) readWhatStillReads(database_);
    disconnect();
    if (meansDamage(status)) readPastTheHeader(file);
    return status;
}

int KeyValueStore::connect(const fs::path& file, bool read) {
    int status = openWaiting(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kFlushWait, &database_);
    // A save that another program left in the rollback journal changes over to the write-ahead log. In a frame it
    // does so without waiting for the disk: the change is a few bytes of the header, which lie in the first sector.
    if (status == SQLITE_OK && !read) status = execute(database_, "PRAGMA synchronous=OFF");
    if (status == SQLITE_OK) {
        status = execute(database_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                                    "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value) WITHOUT ROWID");
    }
    if (status == SQLITE_OK && read) status = readAll();
    if (status != SQLITE_OK) disconnect();
    return status;
}

int KeyValueStore::readAll() {
    // A file without the table, as an empty one, holds no values yet.
    return holdsTheStore(database_) ? readRows(database_, "SELECT key, value FROM store") : SQLITE_OK;
}

void KeyValueStore::readWhatStillReads(sqlite3* database) {
    // A file cut short reads no page at all unless SQLite takes it for as long as it is, which this reading allows.
    execute(database, "PRAGMA writable_schema=ON");
    // A scan stops at the first page that cannot be read; one from the other end reaches the rows beyond it.
    readRows(database, "SELECT key, value FROM store ORDER BY key");
    readRows(database, "SELECT key, value FROM store ORDER BY key DESC");
}

void KeyValueStore::readPastTheHeader(const fs::path& file) {
    // A header that counts fewer pages than the file has, or gives a wrong size of page, hides every row. A copy
    // whose header counts the pages that the file holds is read at each size that a page can have, and the reading
    // that yields the most values is kept, the one of the file as it was found among them.
    const std::optional<std::string> bytes = bytesOf(file);
    if (!bytes || bytes->size() < kHeaderSize) return;
    std::map<std::string, Value> most = std::move(values_);
    for (std::size_t page = kSmallestPage; page <= kLargestPage && page <= bytes->size(); page *= 2) {
        values_.clear();
        if (sqlite3* copy = openCopy(withHeaderFor(*bytes, page))) {
            readWhatStillReads(copy);
            sqlite3_close(copy);
        }
        if (values_.size() > most.size()) most = std::move(values_);
    }
    values_ = std::move(most);
}

int KeyValueStore::readRows(sqlite3* database, const char* select) {
    const Statement rows = prepare(database, select);
    if (!rows) return sqlite3_errcode(database);
    int status = SQLITE_OK;
    while ((status = sqlite3_step(rows.get())) == SQLITE_ROW) {
        Value& value = values_[columnText(rows, 0)];
        switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER: value = std::int64_t{sqlite3_column_int64(rows.get(), 1)}; break;
        case SQLITE_FLOAT: value = sqlite3_column_double(rows.get(), 1); break;
        default: value = columnText(rows, 1);
        }
    }
    return status == SQLITE_DONE ? SQLITE_OK : status;
}

void KeyValueStore::flush() {
    if (changed_.empty() || !(database_ || reconnecting_)) return;
    const Clock::time_point now = Clock::now();
    if (heldSince_ != Clock::time_point{} && now - heldSince_ >= kHoldSaid) reportHeld();
    if (now < nextTry_) return;
    settle(writePending(kFlushWait));
}

void KeyValueStore::retry() {
    // A backoff is left only by a refusal.
    if (backoff_ != Clock::duration{}) flush();
}

int KeyValueStore::writePending(Clock::duration wait) {
    if (!database_) {
        if (!reconnecting_) return SQLITE_READONLY;
        if (lockDescriptor_ < 0 && !takeLock() && errno == EWOULDBLOCK) { // Another copy of the game came meanwhile.
            reconnecting_ = false;
            return SQLITE_BUSY;
        }
        if (const int status = connect(file_, false); status != SQLITE_OK) return status;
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
    if (status == SQLITE_OK) {
        backoff_ = {};
        nextTry_ = {};
        heldSince_ = {};
        reportWritable();
        return;
    }
    refusal_ = sqlite3_errstr(status);
    // Each try costs a flush its wait, or the opening of the file, so while the refusals go on the tries grow rarer.
    const Clock::time_point now = Clock::now();
    backoff_ = std::clamp<Clock::duration>(backoff_ * 2, kFirstBackoff, kLongestBackoff);
    nextTry_ = now + backoff_;
    if (!meansHeld(status)) {
        heldSince_ = {};
        reportUnwritable(refusal_);
    } else if (heldSince_ == Clock::time_point{} && !changed_.empty()) {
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
    backoff_ = {};
    nextTry_ = {};
    heldSince_ = {};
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
