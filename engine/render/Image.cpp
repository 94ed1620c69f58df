#include "engine/render/Image.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <SDL_image.h>

#include <fstream>
#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// A converted surface has no padding between its rows.
Surface toRgba(SDL_Surface* surface) {
    return {SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

std::span<Color> pixelsOf(const Surface& rgba) {
    return {static_cast<Color*>(rgba->pixels), static_cast<std::size_t>(rgba->w) * rgba->h};
}

Image imageOf(std::span<const Color> pixels, int width) {
    return {width, static_cast<int>(pixels.size()) / std::max(width, 1), {pixels.begin(), pixels.end()}};
}

} // namespace

void Image::decode(const std::string& file, const std::function<void(std::span<Color>, int)>& use) {
    const auto path = files::locate(file);
    Surface surface(path ? IMG_Load(path->c_str()) : nullptr, SDL_FreeSurface);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) surface = toRgba(surface.get());
    if (!surface) return logError("%s: %s", file.c_str(), path ? IMG_GetError() : "no such picture");
    use(pixelsOf(surface), surface->w);
}

Image Image::load(const std::string& file) {
    Image image;
    decode(file, [&](std::span<Color> decoded, int columns) { image = imageOf(decoded, columns); });
    return image;
}

Image Image::copyOf(SDL_Surface* surface) {
    const Surface rgba = toRgba(surface);
    return rgba ? imageOf(pixelsOf(rgba), rgba->w) : Image{};
}

Color Image::at(int column, int row) const {
    if (column < 0 || column >= width || row < 0 || row >= height) return kTransparent;
    return pixels[static_cast<std::size_t>(row) * width + column];
}

bool Image::save(const std::filesystem::path& file) const {
    if (empty() || file.empty()) return false;

    // Encoded in memory, because the encoders do not report a write that fails.
    constexpr int kJpegQuality = 92;
    constexpr std::size_t kRoomForHeaders = 4096;
    std::vector<char> encoded(pixels.size() * sizeof(Color) * 2 + kRoomForHeaders);
    SDL_RWops* stream = SDL_RWFromMem(encoded.data(), static_cast<int>(encoded.size()));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    const int status = file.extension() == ".png" ? IMG_SavePNG_RW(surface, stream, 0)
                                                  : IMG_SaveJPG_RW(surface, stream, 0, kJpegQuality);
    const Sint64 length = SDL_RWtell(stream);
    SDL_FreeSurface(surface);
    SDL_RWclose(stream);
    if (status != 0) return false;

    const std::filesystem::path partial = file.string() + ".partial";
    std::ofstream out(partial, std::ios::binary);
    out.write(encoded.data(), length);
    out.close();
    std::error_code error;
    if (out) rename(partial, file, error);
    if (out && !error) return true;
    remove(partial, error);
    return false;
}

} // namespace engine
