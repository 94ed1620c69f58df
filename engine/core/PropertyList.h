// Reads an XML property list into the same kind of document as a JSON file.
#pragma once

#include "engine/core/Json.h"

namespace engine {

/// Null, and a line in the log, when the file is missing or does not parse.
std::unique_ptr<rapidjson::Document> loadPropertyList(const std::string& file);

} // namespace engine
