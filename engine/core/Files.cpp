/*
 * Resolves asset names to files by trying the root folder joined with each search path in turn, so
 * the first folder that has the file wins.
 */
#include "engine/core/Files.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace engine::files {
namespace {

std::filesystem::path rootFolder;
std::vector<std::filesystem::path> searchPaths{""};

} // namespace

void setRoot(std::filesystem::path root) { rootFolder = std::move(root); }

void prependSearchPath(const std::filesystem::path& folder) {
    // Dropped first, so that a folder added again moves to the front instead of being tried twice.
    std::erase(searchPaths, folder);
    searchPaths.insert(searchPaths.begin(), folder);
}

std::optional<std::filesystem::path> locate(const std::string& name) {
    for (const auto& folder : searchPaths) {
        std::filesystem::path candidate = rootFolder / folder / name;
        std::error_code ignored;
        if (is_regular_file(candidate, ignored)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> read(const std::string& name) {
    const auto path = locate(name);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    // An empty file adds nothing here and reads as an empty string, not as a missing one.
    content << file.rdbuf();
    return std::move(content).str();
}

} // namespace engine::files
