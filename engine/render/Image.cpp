#include "engine/render/Image.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <SDL_image.h>

#include <fstream>

namespace engine {

Image Image::decode(const std::string& file, std::string& problem) {
    const auto path = files::locate(file);
    SDL_Surface* surface = path ? IMG_Load(path->c_str()) : nullptr;
    if (!surface) {
        problem = format("%s: %s", file.c_str(), path ? IMG_GetError() : "no such picture");
        return {};
    }
    Image image = copyOf(surface);
    SDL_FreeSurface(surface);
    return image;
}

Image Image::load(const std::string& file) {
    std::string problem;
    Image image = decode(file, problem);
    if (image.empty()) logError("%s", problem.c_str());
    return image;
}

Image Image::copyOf(SDL_Surface* surface) {
    const bool isRgba = surface->format->format == SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* rgba = isRgba ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    Image image{rgba->w, rgba->h, {}};
    image.pixels.reserve(static_cast<std::size_t>(rgba->w) * rgba->h);
    for (std::ptrdiff_t row = 0; row < rgba->h; ++row) {
        const auto* first = reinterpret_cast<const Color*>(static_cast<const char*>(rgba->pixels) + row * rgba->pitch);
        image.pixels.insert(image.pixels.end(), first, first + rgba->w);
    }
    if (!isRgba) SDL_FreeSurface(rgba);
    return image;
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
