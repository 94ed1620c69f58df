// What the save's file holds, and how a damaged one is read and replaced without losing what it still holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace engine::salvage {

using Value = std::variant<std::int64_t, double, std::string>;
using Rows = std::map<std::string, Value>;

/// The one table of a save, as the store makes it.
inline constexpr const char* kTable = "CREATE TABLE store(key TEXT PRIMARY KEY, value) WITHOUT ROWID";

/// The most of a damaged file that a salvage reads. The game keeps at most a few hundred short values, under 32 KiB
/// with SQLite's pages; a store over a hundred times that size is still read whole, and a damaged file of any size
/// costs a start no more time or memory than that.
inline constexpr std::size_t kLargestSave = std::size_t{4} << 20;

/// Adds what `select` reads, a key and a value a row, to `into`; SQLITE_OK once every row was read.
int readRows(sqlite3* database, const char* select, Rows& into);
/// Whether the file's schema names the store's table.
bool holdsTheStore(sqlite3* database);
/// Adds every row of the table that still reads, from either end of it, in a file that SQLite has found damaged.
void readWhatStillReads(sqlite3* database, Rows& into);
/// The most rows that the first `kLargestSave` bytes of `file` still give past a wrong header or a first page that
/// does not read.
Rows readPastTheHeader(const std::filesystem::path& file);

/// Where a damaged save went, or why it could not be replaced.
struct Replaced {
    std::filesystem::path aside; ///< Empty if the save was not replaced.
    int error = 0;               ///< The errno of the step that failed.
};
/// Makes a fresh save of `rows` durable beside the damaged `file`, and only then sets the damaged file aside as it
/// was, with its journal, and puts the fresh one in its place. A crash at any point leaves either the damaged file in
/// place, to be salvaged again, or the fresh save ready for `finishReplacing`.
Replaced replaceDamaged(const std::filesystem::path& file, const Rows& rows);
/// Finishes a replacement that a crash cut short once its fresh save was made: none was, unless a name is given, the
/// one under which the damaged file is kept.
std::optional<std::filesystem::path> finishReplacing(const std::filesystem::path& file);

} // namespace engine::salvage
