// Forgiving access to baked JSON: a missing or mistyped value reads as its fallback.
#pragma once

#include "engine/core/Geometry.h"

#include <rapidjson/document.h>

#include <memory>
#include <span>
#include <string>

namespace engine::json {

using Value = rapidjson::Value;

/// Null, and a line in the log, when the file is missing or does not parse.
std::unique_ptr<rapidjson::Document> load(const std::string& file);

/// The member, or a JSON null.
const Value& at(const Value& object, const char* key);
/// The element, or a JSON null.
const Value& element(const Value& array, std::size_t index);
/// The elements of an array; none for any other value.
std::span<const Value> elements(const Value& array);

float number(const Value& value, float fallback = 0);
bool flag(const Value& value, bool fallback = false);
std::string text(const Value& value);
Vec2 point(const Value& value, Vec2 fallback = {});
Size size(const Value& value);
Rect rect(const Value& value);
Color color(const Value& value, Color fallback = kWhite);

} // namespace engine::json
