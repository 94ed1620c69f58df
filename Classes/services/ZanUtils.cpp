/*
 * Reads and writes small texts in braces and formats times. Points and sizes are both read through
 * `toRect`, and the typed lists go through `SplitString`, which strips the braces and leaves the
 * cutting to `splitAt`.
 */
#include "Classes/services/ZanUtils.h"

#include <cstdio>

namespace zan {

using engine::format;

namespace {

// Negative numbers become "00"; a number above 99 keeps all its digits.
std::string twoDigits(int number) { return format("%02d", std::max(number, 0)); }

} // namespace

std::string ZanUtils::pointToString(engine::Vec2 point) { return format("{%f,%f}", point.x, point.y); }

engine::Vec2 ZanUtils::toPoint(const char* text) { return toRect(text).origin; }

engine::Size ZanUtils::toSize(const char* text) {
    // The two numbers of a size land in the origin of the rectangle: "{30,40}" is read as x 30 and
    // y 40, then returned as width 30 and height 40.
    const engine::Vec2 numbers = toPoint(text);
    return {numbers.x, numbers.y};
}

engine::Rect ZanUtils::toRect(const char* text) {
    engine::Rect rect;
    // `sscanf` stops at the first mismatch and leaves the remaining fields at their initial value,
    // so "{3,4}" fills just the origin.
    if (text) std::sscanf(text, "{%g,%g,%g,%g}", &rect.origin.x, &rect.origin.y, &rect.size.width, &rect.size.height);
    return rect;
}

std::vector<std::string> ZanUtils::splitAt(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // An empty separator would be found at `start` again and again without moving on, hence the
    // test before the search.
    for (std::size_t end = 0; !separator.empty() && (end = text.find(separator, start)) != std::string::npos;) {
        pieces.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string> ZanUtils::SplitString(const std::string& text, const std::string& separator) {
    if (!text.starts_with('{')) return {};
    // For "{1,2}" the brace is at 4, so 3 characters from index 1 give "1,2". With no closing
    // brace the count is huge and `substr` cuts it to the rest of the text.
    const std::string inner = text.substr(1, text.find('}') - 1);
    // "{}" needs its own case, as `splitAt` would return one empty piece and the number lists
    // would then hold a 0.
    return inner.empty() ? std::vector<std::string>{} : splitAt(inner, separator);
}

std::vector<int> ZanUtils::SplitStringToInt(const std::string& text, const std::string& separator) {
    std::vector<int> numbers;
    for (const std::string& piece : SplitString(text, separator)) numbers.push_back(std::atoi(piece.c_str()));
    return numbers;
}

std::vector<float> ZanUtils::SplitStringToFloat(const std::string& text, const std::string& separator) {
    std::vector<float> numbers;
    for (const std::string& piece : SplitString(text, separator))
        numbers.push_back(std::strtof(piece.c_str(), nullptr));
    return numbers;
}

std::string ZanUtils::getcurrTime() {
    const std::tm now = engine::localTime();
    // `tm_year` counts from 1900 and `tm_mon` from 0. The padding keeps the parts at fixed places,
    // so these texts sort by time.
    return format("%d%02d%02d%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min,
                  now.tm_sec);
}

// The three parts belong together: 3725 seconds give "01", "02" and "05". Fractions are cut off,
// not rounded.
std::string ZanUtils::toStringForHourTime(float seconds) { return twoDigits(static_cast<int>(seconds) / 3600); }

std::string ZanUtils::toStringForMinuteTime(float seconds) { return twoDigits(static_cast<int>(seconds) % 3600 / 60); }

std::string ZanUtils::toStringForSecondTime(float seconds) { return twoDigits(static_cast<int>(seconds) % 60); }

} // namespace zan
