/*
 * Reads typed values out of one configuration row and logs faulty ones with their place. Derived
 * records call these readers from their member initialisers, and a bad value falls back to 0,
 * empty or black, so loading goes on.
 */
#include "Classes/Entity/Record.h"

#include "Classes/services/ZanUtils.h"

namespace game {

// Keeps only a pointer to the row, which the table passes as a temporary. This base is built
// before the derived members, so they can read through it.
Record::Record(const Row& row) : row(&row) {
    if (!row.value.IsObject()) logError("%s, row %d: not an object", row.file.c_str(), row.number);
}

void Record::complain(const char* key, const char* problem) const {
    // Silent for a row that is not an object: the constructor has logged that once, and each key
    // would add another line.
    if (row->value.IsObject()) logError("%s, row %d: \"%s\" %s", row->file.c_str(), row->number, key, problem);
}

int Record::integer(const char* key) const {
    const json::Value& value = json::at(row->value, key);
    if (value.IsInt()) return value.GetInt();
    if (!value.IsNull()) complain(key, "is not a whole number");
    return 0;
}

// Only a missing or null value is silent; a number here still goes through `text` and is logged.
std::string Record::textOrEmpty(const char* key) const { return json::at(row->value, key).IsNull() ? "" : text(key); }

Vec2 Record::point(const char* key) const { return zan::ZanUtils::toPoint(textOrEmpty(key).c_str()); }

Size Record::size(const char* key) const { return zan::ZanUtils::toEngineSize(textOrEmpty(key).c_str()); }

std::string Record::text(const char* key) const {
    const json::Value& value = json::at(row->value, key);
    if (!value.IsString()) complain(key, value.IsNull() ? "is missing" : "is not a text");
    return json::text(value);
}

std::string Record::optionalText(const char* key) const {
    std::string value = text(key);
    return value == "null" ? "" : value;
}

std::vector<int> Record::intList(const char* key) const { return zan::ZanUtils::SplitStringToInt(text(key), ","); }

Color Record::color(const char* key) const {
    const std::string value = optionalText(key);
    if (value.empty()) return kBlack;
    // Swaps the brackets for a leading brace: "(255,128,0)" is split as "{255,128,0". The empty
    // check above is needed, since `substr(1)` throws on an empty text.
    const std::vector<int> parts = zan::ZanUtils::SplitStringToInt("{" + value.substr(1, value.size() - 2), ",");
    if (parts.size() < 3) {
        complain(key, "has fewer than three numbers");
        return kBlack;
    }
    return {static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
            static_cast<std::uint8_t>(parts[2])};
}

} // namespace game
