/*
 * Parses JSON files and reads typed values out of them without failing on an unexpected shape. A
 * lookup that finds nothing returns a reference to one shared null. That null fails the type
 * checks of the readers, which then give their fallback, so lookups can be chained with no checks
 * in between.
 */
#include "engine/core/Json.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine::json {
namespace {

const Value kNull;

float numberAt(const Value& array, std::size_t index) { return number(element(array, index)); }

} // namespace

std::unique_ptr<rapidjson::Document> load(const std::string& file) {
    const auto content = files::read(file);
    auto document = std::make_unique<rapidjson::Document>();
    if (content && !document->Parse(content->c_str()).HasParseError()) return document;
    logError("%s: %s", file.c_str(), content ? "not valid JSON" : "no such file");
    return nullptr;
}

const Value& at(const Value& object, const char* key) {
    if (!object.IsObject()) return kNull;
    const auto member = object.FindMember(key);
    return member == object.MemberEnd() ? kNull : member->value;
}

const Value& element(const Value& array, std::size_t index) {
    const auto all = elements(array);
    return index < all.size() ? all[index] : kNull;
}

std::span<const Value> elements(const Value& array) {
    if (!array.IsArray()) return {};
    return {array.Begin(), array.Size()};
}

float number(const Value& value, float fallback) { return value.IsNumber() ? value.GetFloat() : fallback; }

bool flag(const Value& value, bool fallback) { return value.IsBool() ? value.GetBool() : fallback; }

std::string text(const Value& value) { return value.IsString() ? value.GetString() : ""; }

// The fallback stands in only for a value that is no array; parts that a short array lacks read as
// 0, so [5] gives (5, 0).
Vec2 point(const Value& value, Vec2 fallback) {
    return value.IsArray() ? Vec2{numberAt(value, 0), numberAt(value, 1)} : fallback;
}

Size size(const Value& value) { return {numberAt(value, 0), numberAt(value, 1)}; }

Rect rect(const Value& value) { return {point(value), {numberAt(value, 2), numberAt(value, 3)}}; }

Color color(const Value& value, Color fallback) {
    if (!value.IsArray()) return fallback;
    const auto channel = [&](std::size_t i) {
        // Clamped before the cast, as a byte cannot hold 300. A channel left out reads as 255, so
        // [0, 0, 0] is opaque black whatever the fallback.
        return static_cast<std::uint8_t>(std::clamp(number(element(value, i), 255), 0.f, 255.f));
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

} // namespace engine::json
