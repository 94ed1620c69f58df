/*
 * Parses a configuration file when it is first opened and answers from the map afterwards, a
 * failed load included, until the path is purged.
 */
#include "Classes/services/ConfigDataCenter.h"

namespace game {

const json::Value* JsonReader::open(const std::string& path) {
    const auto [entry, isNew] = documents.try_emplace(path);
    if (isNew) entry->second = json::load(path);
    return entry->second.get();
}

std::string JsonReader::pathOf(const json::Value* root) const {
    for (const auto& [path, document] : documents) {
        if (document.get() == root) return path;
    }
    return "configuration";
}

} // namespace game
