// Decoded pixels in main memory: RGBA with straight alpha, rows from the top.
#pragma once

#include "engine/core/Geometry.h"

#include <filesystem>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    /// Empty, with a line in the log, when the asset is missing or broken.
    static Image load(const std::string& file);
    static Image copyOf(SDL_Surface* surface);
    /// Like `load`, but for any thread: it says what went wrong instead of logging it.
    static Image decode(const std::string& file, std::string& problem);

    bool empty() const { return pixels.empty(); }
    Size size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    /// Transparent outside the image.
    Color at(int column, int row) const;

    /// Writes a PNG or a JPG, by the extension. The file appears whole or not at all.
    bool save(const std::filesystem::path& file) const;
};

} // namespace engine
