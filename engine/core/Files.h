// Finds and reads read-only assets along a list of search paths.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::files {

/// The folder that relative search paths start from.
void setRoot(std::filesystem::path root);
/// Looks in `folder` before all others.
void prependSearchPath(const std::filesystem::path& folder);

std::optional<std::filesystem::path> locate(const std::string& name);
std::optional<std::string> read(const std::string& name);

} // namespace engine::files
