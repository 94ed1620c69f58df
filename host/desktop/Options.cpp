/*
 * Turns the command line into Options and stops at the first argument it cannot use, leaving the
 * reason in `error`. If an option is repeated, the last one counts.
 */
#include "host/desktop/Options.h"

#include <charconv>

namespace desktop {

std::optional<PixelSize> parseSize(const std::string& text) {
    constexpr int kLowest = 240, kNarrowest = 320, kWidest = 8192;
    PixelSize size{};
    const char* end = text.data() + text.size();
    const char* separator = std::from_chars(text.data(), end, size.width).ptr;
    // For "1280x720" the first number stops at the "x" and the second must reach the end, so
    // "1280x720p" is refused. A number too large for an int leaves its field 0, which the limits
    // below refuse.
    if (separator == end || *separator != 'x' || std::from_chars(separator + 1, end, size.height).ptr != end) return {};
    // The height needs no upper limit of its own, since it must be less than the width.
    if (size.height < kLowest || size.width <= size.height || size.width < kNarrowest || size.width > kWidest)
        return {};
    return size;
}

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (auto argument = arguments.begin(); argument != arguments.end() && options.error.empty(); ++argument) {
        if (*argument == "--help") {
            options.help = true;
        } else if (*argument == "--fullscreen") {
            options.window.fullscreen = true;
        } else if (*argument != "--size") {
            options.error = "Unknown option: " + *argument;
        } else if (argument + 1 == arguments.end()) {
            options.error = "--size needs a size, such as 1280x720";
        } else if (const auto size = parseSize(*++argument)) {
            options.window.width = size->width;
            options.window.height = size->height;
        } else {
            options.error = "Not a landscape size between 320x240 and 8192 pixels across: " + *argument;
        }
    }
    return options;
}

} // namespace desktop
