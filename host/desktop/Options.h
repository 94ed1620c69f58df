// The command line.
#pragma once

#include "engine/platform/Window.h"

#include <optional>

namespace desktop {

inline constexpr auto kUsage = "Usage: tolvendi [--size WxH] [--fullscreen] [--help]\n"
                               "  --size WxH     the window's size in pixels, wider than high (1280x720)\n"
                               "  --fullscreen   fill the screen\n";

struct Options {
    engine::Window::Settings window;
    bool help = false;
    /// What is wrong with the command line, if anything is.
    std::string error;
};

Options parseOptions(const std::vector<std::string>& arguments);

struct PixelSize {
    int width, height;
};
/// Nothing unless the text is a landscape size that a window can have.
std::optional<PixelSize> parseSize(const std::string& text);

} // namespace desktop
