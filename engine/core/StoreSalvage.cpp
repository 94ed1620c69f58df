#include "engine/core/StoreSalvage.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string_view>

namespace engine::salvage {
namespace {

namespace fs = std::filesystem;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

Statement prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

std::string columnText(const Statement& statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement.get(), column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The fields of a file's header, by their place.
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kPageSizeAt = 16;
constexpr std::size_t kWriteVersionAt = 18;
constexpr std::size_t kReadVersionAt = 19;
constexpr std::size_t kPayloadFractionsAt = 21;
constexpr std::size_t kChangeCountAt = 24;
constexpr std::size_t kPageCountAt = 28;
constexpr std::size_t kSchemaCookieAt = 40;
constexpr std::size_t kSchemaFormatAt = 44;
constexpr std::size_t kTextEncodingAt = 56;
constexpr std::size_t kCountValidForAt = 92;
constexpr std::size_t kSmallestPage = 512;
constexpr std::size_t kLargestPage = 65536;

// The kinds of b-tree page, by their first byte. The store's table has no row ids, so its pages are those of an index.
constexpr char kIndexInterior = 0x02;
constexpr char kIndexLeaf = 0x0a;
constexpr char kTableLeaf = 0x0d;

void putBigEndian(std::string& bytes, std::size_t at, std::size_t width, std::size_t number) {
    for (std::size_t i = width; i-- > 0; number >>= 8) bytes[at + i] = static_cast<char>(number & 0xff);
}

std::size_t bigEndianAt(const std::string& bytes, std::size_t at, std::size_t width) {
    std::size_t number = 0;
    for (std::size_t i = 0; i < width; ++i) number = number << 8 | static_cast<unsigned char>(bytes[at + i]);
    return number;
}

/// SQLite's variable-length number, of up to eight bytes.
void appendVarint(std::string& bytes, std::uint64_t number) {
    char groups[8];
    std::size_t count = 0;
    do {
        groups[count++] = static_cast<char>(number & 0x7f);
        number >>= 7;
    } while (number != 0);
    while (count-- > 0) bytes += static_cast<char>(groups[count] | (count ? 0x80 : 0));
}

/// Makes `copy` a copy of the file's bytes, as far as they hold whole pages of `page` bytes, whose header says so. It
/// keeps its room from one size of page to the next.
void copyWithHeaderFor(const std::string& bytes, std::size_t page, std::string& copy) {
    copy.assign(bytes, 0, bytes.size() / page * page);
    putBigEndian(copy, kPageSizeAt, 2, page == kLargestPage ? 1 : page); // The largest does not fit, and is 1.
    // Without the write-ahead log, which the copy has none of.
    copy[kWriteVersionAt] = copy[kReadVersionAt] = 1;
    putBigEndian(copy, kPageCountAt, 4, copy.size() / page);
    // The count holds only as long as it was written with the last change.
    copy.replace(kCountValidForAt, 4, bytes, kChangeCountAt, 4);
}

/// Writes over the copy's first page a header and a schema that holds the store's table alone, whose root is the page
/// whose number lies at the place returned.
std::size_t writeFreshFirstPage(std::string& copy, std::size_t page) {
    std::string first(page, '\0');
    first.replace(0, 16, "SQLite format 3", 16);
    putBigEndian(first, kPageSizeAt, 2, page == kLargestPage ? 1 : page);
    first[kWriteVersionAt] = first[kReadVersionAt] = 1;
    // The most and the least of a page that a cell may fill, and the least of a leaf's: SQLite reads no other.
    first[kPayloadFractionsAt] = 64;
    first[kPayloadFractionsAt + 1] = first[kPayloadFractionsAt + 2] = 32;
    putBigEndian(first, kChangeCountAt, 4, 1);
    putBigEndian(first, kPageCountAt, 4, copy.size() / page);
    putBigEndian(first, kSchemaCookieAt, 4, 1);
    putBigEndian(first, kSchemaFormatAt, 4, 4);
    putBigEndian(first, kTextEncodingAt, 4, 1); // UTF-8
    putBigEndian(first, kCountValidForAt, 4, 1);

    // The schema's one row: type, name, table, root page and SQL. Text of n bytes is of type 13 + 2n; type 4 is a
    // number of four bytes, so that any page can be named in the same place.
    constexpr std::string_view kNames[] = {"table", "store", "store"};
    const std::string_view sql = kTable;
    std::string types;
    for (const std::string_view name : kNames) appendVarint(types, 13 + 2 * name.size());
    appendVarint(types, 4);
    appendVarint(types, 13 + 2 * sql.size());
    std::string record(1, static_cast<char>(1 + types.size())); // The header's length, itself among it.
    record += types;
    for (const std::string_view name : kNames) record += name;
    const std::size_t rootInRecord = record.size();
    record.append(4, '\0');
    record += sql;
    std::string cell;
    appendVarint(cell, record.size());
    appendVarint(cell, 1); // The row id.
    cell += record;
    const std::size_t rootAt = page - record.size() + rootInRecord; // The record ends the cell, which ends the page.

    // The leaf of the schema's table, under the header: one cell, at the end of the page.
    const std::size_t cellAt = page - cell.size();
    first[kHeaderSize] = kTableLeaf;
    putBigEndian(first, kHeaderSize + 3, 2, 1);
    putBigEndian(first, kHeaderSize + 5, 2, cellAt);
    putBigEndian(first, kHeaderSize + 8, 2, cellAt);
    first.replace(cellAt, cell.size(), cell);
    copy.replace(0, page, first);
    return rootAt;
}

/// A database in memory that reads `bytes` in place, as a file that held them would read; none where SQLite refuses
/// them. The bytes must outlive it and stay as they are while it is open.
Connection openCopy(std::string& bytes) {
    sqlite3* copy = nullptr;
    const bool opened = sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    Connection connection(copy, sqlite3_close);
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    if (!opened || sqlite3_deserialize(copy, "main", reinterpret_cast<unsigned char*>(bytes.data()), size, size,
                                       SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        return {nullptr, sqlite3_close};
    }
    return connection;
}

/// The first `kLargestSave` bytes of the file.
std::string leadingBytes(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    std::string bytes(error ? 0 : std::min<std::uintmax_t>(size, kLargestSave), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

void keepTheLarger(Rows& most, Rows&& rows) {
    if (rows.size() > most.size()) most = std::move(rows);
}

Rows readCopy(std::string& copy) {
    Rows rows;
    if (const Connection database = openCopy(copy)) readWhatStillReads(database.get(), rows);
    return rows;
}

bool firstPageReads(std::string& copy) {
    const Connection database = openCopy(copy);
    return database && holdsTheStore(database.get());
}

/// Whether the page that begins at `at` is shaped as the root of the store's table: a page of an index whose cells
/// all lie within it. SQLite reads no rows from any other.
bool shapedAsTheRoot(const std::string& copy, std::size_t at, std::size_t page) {
    const char kind = copy[at];
    if (kind != kIndexInterior && kind != kIndexLeaf) return false;
    const std::size_t header = kind == kIndexInterior ? 12 : 8;
    const std::size_t cells = bigEndianAt(copy, at + 3, 2);
    const std::size_t contentAt = header + 2 * cells;
    if (cells == 0 || contentAt > page) return false;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const std::size_t cellAt = bigEndianAt(copy, at + header + 2 * cell, 2);
        if (cellAt < contentAt || cellAt >= page) return false;
    }
    return true;
}

/// Each page that is shaped as the root of the store's table is tried as that root, under a fresh first page.
void readUnderAFreshFirstPage(std::string& copy, std::size_t page, Rows& most) {
    const std::size_t rootAt = writeFreshFirstPage(copy, page);
    for (std::size_t number = 2; number <= copy.size() / page; ++number) {
        if (!shapedAsTheRoot(copy, (number - 1) * page, page)) continue;
        putBigEndian(copy, rootAt, 4, number);
        keepTheLarger(most, readCopy(copy));
    }
}

// The files beside a save that a replacement goes through: the fresh save while it is written, and once it is whole
// and durable.
fs::path partOf(const fs::path& file) { return file.string() + ".fresh-part"; }
fs::path freshOf(const fs::path& file) { return file.string() + ".fresh"; }

/// The errno of the first step that failed; 0 once the bytes are on the disk.
int writeDurably(const fs::path& file, const unsigned char* bytes, std::size_t size) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return errno;
    int error = 0;
    for (std::size_t written = 0; written < size && !error;) {
        const ssize_t count = ::write(descriptor, bytes + written, size - written);
        if (count < 0 && errno != EINTR) error = errno;
        if (count > 0) written += static_cast<std::size_t>(count);
    }
    if (!error && ::fsync(descriptor) != 0) error = errno;
    if (::close(descriptor) != 0 && !error) error = errno;
    return error;
}

/// Makes the renames in the folder durable.
int syncFolder(const fs::path& file) {
    const int descriptor = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return errno;
    const int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return error;
}

int renamed(const fs::path& from, const fs::path& to) { return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno; }

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path asideName(const fs::path& file, int number) { return format("%s.damaged-%d", file.c_str(), number); }

/// Moves the file aside under the first name that is free, its journal first, so that the journal never stays beside
/// another save. The errno of the rename that failed, or 0.
int setAside(const fs::path& file, fs::path& aside) {
    std::error_code error;
    for (int number = 1; aside.empty() || fs::exists(aside, error); ++number) aside = asideName(file, number);
    for (const char* companion : kCompanions) {
        const fs::path from = file.string() + companion;
        if (!fs::exists(from, error)) continue;
        if (const int failed = renamed(from, aside.string() + companion)) return failed;
    }
    return renamed(file, aside);
}

/// The last name that a damaged file was set aside under; empty if there is none.
fs::path lastAside(const fs::path& file) {
    std::error_code error;
    fs::path last;
    for (int number = 1; fs::exists(asideName(file, number), error); ++number) last = asideName(file, number);
    return last;
}

/// A save of the rows, as the bytes of its file.
std::optional<std::string> freshSave(const Rows& rows) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE, nullptr);
    const Connection database(opened, sqlite3_close);
    if (sqlite3_exec(opened, kTable, nullptr, nullptr, nullptr) != SQLITE_OK) return std::nullopt;
    const Statement write = prepare(opened, "INSERT INTO store(key, value) VALUES(?, ?)");
    for (const auto& [key, value] : rows) {
        if (!write) return std::nullopt;
        sqlite3_bind_text(write.get(), 1, key.c_str(), -1, nullptr);
        if (const auto* whole = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(write.get(), 2, *whole);
        if (const auto* real = std::get_if<double>(&value)) sqlite3_bind_double(write.get(), 2, *real);
        if (const auto* text = std::get_if<std::string>(&value)) {
            sqlite3_bind_text(write.get(), 2, text->c_str(), -1, nullptr);
        }
        if (sqlite3_step(write.get()) != SQLITE_DONE) return std::nullopt;
        sqlite3_reset(write.get());
    }
    sqlite3_int64 size = 0;
    const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> bytes(sqlite3_serialize(opened, "main", &size, 0),
                                                                        sqlite3_free);
    if (!bytes) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<std::size_t>(size));
}

/// Whether the file is a save that reads whole.
bool isWholeSave(const fs::path& file) {
    sqlite3* opened = nullptr;
    const bool readable = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    const Connection database(opened, sqlite3_close);
    if (!readable) return false;
    const Statement check = prepare(opened, "PRAGMA quick_check");
    return check && sqlite3_step(check.get()) == SQLITE_ROW && columnText(check, 0) == "ok" && holdsTheStore(opened);
}

} // namespace

int readRows(sqlite3* database, const char* select, Rows& into) {
    const Statement rows = prepare(database, select);
    if (!rows) return sqlite3_errcode(database);
    int status = SQLITE_OK;
    while ((status = sqlite3_step(rows.get())) == SQLITE_ROW) {
        Value& value = into[columnText(rows, 0)];
        switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER: value = std::int64_t{sqlite3_column_int64(rows.get(), 1)}; break;
        case SQLITE_FLOAT: value = sqlite3_column_double(rows.get(), 1); break;
        default: value = columnText(rows, 1);
        }
    }
    return status == SQLITE_DONE ? SQLITE_OK : status;
}

bool holdsTheStore(sqlite3* database) {
    // SQLite finds a table by its name in any case of ASCII letters, as NOCASE compares.
    const Statement table =
        prepare(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'store' COLLATE NOCASE");
    return table && sqlite3_step(table.get()) == SQLITE_ROW;
}

void readWhatStillReads(sqlite3* database, Rows& into) {
    // A file cut short reads no page at all unless SQLite takes it for as long as it is, which this reading allows.
    sqlite3_exec(database, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    // A scan stops at the first page that cannot be read; one from the other end reaches the rows beyond it.
    readRows(database, "SELECT key, value FROM store ORDER BY key", into);
    readRows(database, "SELECT key, value FROM store ORDER BY key DESC", into);
}

Rows readPastTheHeader(const fs::path& file) {
    // A header that counts fewer pages than the file has, or gives a wrong size of page, hides every row. A copy
    // whose header counts the pages that the file holds is read at each size that a page can have. Where its first
    // page does not read, a fresh one that holds the store's table alone is tried with each root that the table can
    // have.
    const std::string bytes = leadingBytes(file);
    Rows most;
    if (bytes.size() < kHeaderSize) return most;
    std::string copy;
    copy.reserve(bytes.size());
    for (std::size_t page = kSmallestPage; page <= kLargestPage && page <= bytes.size(); page *= 2) {
        copyWithHeaderFor(bytes, page, copy);
        keepTheLarger(most, readCopy(copy));
        if (!firstPageReads(copy)) readUnderAFreshFirstPage(copy, page, most);
    }
    return most;
}

Replaced replaceDamaged(const fs::path& file, const Rows& rows) {
    const std::optional<std::string> fresh = freshSave(rows);
    if (!fresh) return {.aside = {}, .error = ENOMEM};
    // The fresh save takes its name only once it is whole and on the disk, so that a file of that name is never
    // anything else.
    const auto* bytes = reinterpret_cast<const unsigned char*>(fresh->data());
    if (const int error = writeDurably(partOf(file), bytes, fresh->size())) {
        std::remove(partOf(file).c_str());
        return {.aside = {}, .error = error};
    }
    int error = renamed(partOf(file), freshOf(file));
    if (!error) error = syncFolder(file);
    // From here on, a step cut short by a crash or an error is finished by the next start, which finds the fresh
    // save whole.
    fs::path aside;
    if (!error) error = setAside(file, aside);
    if (!error) error = renamed(freshOf(file), file);
    if (!error) error = syncFolder(file);
    if (error) return {.aside = {}, .error = error};
    return {.aside = aside};
}

std::optional<fs::path> finishReplacing(const fs::path& file) {
    std::error_code error;
    fs::remove(partOf(file), error); // Never whole: the damaged file is still in place, or there was none.
    const fs::path fresh = freshOf(file);
    if (!fs::exists(fresh, error)) return std::nullopt;
    if (!isWholeSave(fresh)) {
        fs::remove(fresh, error);
        return std::nullopt;
    }
    fs::path aside;
    if (!fs::exists(file, error)) {
        aside = lastAside(file);
    } else if (setAside(file, aside) != 0) {
        return std::nullopt;
    }
    if (renamed(fresh, file) != 0) return std::nullopt;
    syncFolder(file);
    return aside;
}

} // namespace engine::salvage
