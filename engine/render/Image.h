// Decoded pixels in main memory: RGBA with straight alpha, rows from the top.
#pragma once

#include "engine/core/Geometry.h"

#include <filesystem>
#include <functional>
#include <span>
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
    /// Like `load` without the copy: lends the decoder's own pixels to `use`, if there are any.
    static void decode(const std::string& file, const std::function<void(std::span<Color> pixels, int width)>& use);

    bool empty() const { return pixels.empty(); }
    Size size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    /// Transparent outside the image.
    Color at(int column, int row) const;

    /// Writes a PNG or a JPG, by the extension. The file appears whole or not at all.
    bool save(const std::filesystem::path& file) const;
};

} // namespace engine
