// Decoded pixels in main memory: RGBA with straight alpha, rows from the top.
#pragma once

#include "engine/core/Geometry.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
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
    /// Like `load`, but it says what went wrong instead of logging it.
    static Image decode(const std::string& file, std::string& problem);

    bool empty() const { return pixels.empty(); }
    Size size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    /// Transparent outside the image.
    Color at(int column, int row) const;

    /// Writes a PNG or a JPG, by the extension. The file appears whole or not at all.
    bool save(const std::filesystem::path& file) const;
};

Color premultiplied(Color color);
Color unpremultiplied(Color color);

/// The bake's own format for pictures: "TVPX", the width and the height as 32-bit little-endian numbers, then the
/// pixels with premultiplied alpha, rows from the top, in one zstd frame. It decodes several times faster than a PNG.
namespace pixelfile {

bool isOne(std::string_view bytes);
Size sizeOf(std::string_view bytes);
/// Hands the pixels to `take` a band of rows at a time, with its top row. False when the file is broken.
/// For the engine's thread only.
bool decode(std::string_view bytes, const std::function<void(int top, const Image& band)>& take);

} // namespace pixelfile

} // namespace engine
