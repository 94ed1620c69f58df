/*
 * Reads asset files into straight-alpha pixels and writes pixels back out as PNG or JPG. Reading
 * looks at the first bytes: the bake's own format is unpacked band by band and its alpha divided
 * out again, while other files go through SDL_image and are copied row by row into tightly packed
 * pixels. The band decoder can also be called directly, by code that wants premultiplied rows
 * without a whole image in between. It keeps its context and band between calls, so calls must not
 * overlap or nest.
 */
#include "engine/render/Image.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <SDL_image.h>
#include <zstd.h>

#include <cstring>
#include <fstream>

namespace engine {
namespace pixelfile {
namespace {

constexpr std::string_view kMagic = "TVPX";
constexpr std::size_t kHeader = kMagic.size() + 8;
constexpr int kBandBytes = 1 << 20; ///< Decoded at a time, so that a large picture needs no second copy of itself.
constexpr int kLargestSide = 16384; ///< More than any card takes; a broken header beyond it would overflow the sums.

std::uint32_t numberAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t number = 0;
    // The first byte is the lowest: 00 04 00 00 gives 4 << 8 = 1024. The cast to unsigned char
    // keeps bytes from 0x80 up from being sign-extended.
    for (std::size_t i = 0; i < 4; ++i) number |= std::uint32_t{static_cast<unsigned char>(bytes[offset + i])} << 8 * i;
    return number;
}

} // namespace

// The other functions here read the header without checking its length, so a caller has to get
// true from this one first.
bool isOne(std::string_view bytes) { return bytes.size() >= kHeader && bytes.starts_with(kMagic); }

Size sizeOf(std::string_view bytes) {
    return {static_cast<float>(numberAt(bytes, kMagic.size())), static_cast<float>(numberAt(bytes, kMagic.size() + 4))};
}

bool decode(std::string_view bytes, const std::function<void(int top, const Image& band)>& take) {
    const int width = static_cast<int>(numberAt(bytes, kMagic.size()));
    const int height = static_cast<int>(numberAt(bytes, kMagic.size() + 4));
    // A stored number of 2^31 or more turns negative in the cast and is refused here as well.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return false;
    // A picture 1024 wide has 4096 bytes a row, so a band holds 256 rows; at a height of 1000 the
    // bands are 256, 256, 256 and 232 rows.
    const int bandRows = std::max(1, kBandBytes / (width * int{sizeof(Color)}));
    // Kept, with the band, because fresh memory of that size costs more to touch than the decoding does.
    static ZSTD_DCtx* const context = ZSTD_createDCtx();
    static Image band;
    // A broken file leaves the context in the middle of its frame, so each call starts a new
    // session.
    ZSTD_DCtx_reset(context, ZSTD_reset_session_only);
    ZSTD_inBuffer in{bytes.data() + kHeader, bytes.size() - kHeader, 0};
    for (int top = 0; top < height; top += band.height) {
        band.width = width;
        band.height = std::min(bandRows, height - top);
        band.pixels.resize(static_cast<std::size_t>(width) * band.height);
        ZSTD_outBuffer out{band.pixels.data(), band.pixels.size() * sizeof(Color), 0};
        while (out.pos < out.size) {
            const std::size_t status = ZSTD_decompressStream(context, &out, &in);
            // Status 0 means that the frame has ended; if the band is not full by then, the file
            // holds fewer pixels than its header promises.
            if (ZSTD_isError(status) || (status == 0 && out.pos < out.size)) return false;
        }
        // The next round overwrites the band, so `take` must use or copy the rows before it
        // returns. Bands handed over before a failure are not taken back; the caller has to drop
        // them.
        take(top, band);
    }
    return true;
}

} // namespace pixelfile

Color premultiplied(Color c) {
    // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100.
    const auto scaled = [&](unsigned channel) { return static_cast<std::uint8_t>((channel * c.a + 127) / 255); };
    return {scaled(c.r), scaled(c.g), scaled(c.b), c.a};
}

Color unpremultiplied(Color c) {
    if (c.a == 0 || c.a == 255) return c;
    const auto scaled = [&](unsigned channel) {
        // This rounds down, so a round trip can lose a step: 100 at alpha 128 comes back as 199,
        // not 200. The limit matters for a channel above its alpha, where 130 at 128 would give
        // 258 and wrap around in eight bits.
        return static_cast<std::uint8_t>(std::min(channel * 255 / c.a, 255u));
    };
    return {scaled(c.r), scaled(c.g), scaled(c.b), c.a};
}

Image Image::decode(const std::string& file, std::string& problem) {
    const auto bytes = files::read(file);
    if (!bytes) {
        problem = format("%s: no such picture", file.c_str());
        return {};
    }
    if (pixelfile::isOne(*bytes)) {
        // The height starts at 0 and grows with each band, in step with the pixels.
        Image image{static_cast<int>(pixelfile::sizeOf(*bytes).width), 0, {}};
        const bool whole = pixelfile::decode(*bytes, [&](int, const Image& band) {
            image.height += band.height;
            std::ranges::transform(band.pixels, std::back_inserter(image.pixels), unpremultiplied);
        });
        if (!whole) problem = format("%s: the picture is broken", file.c_str());
        return whole ? image : Image{};
    }
    // The stream reads from `bytes` without copying them; the final 1 lets SDL_image close it,
    // also on failure.
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!surface) {
        problem = format("%s: %s", file.c_str(), IMG_GetError());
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
        // Rows are found by the pitch, since a surface may pad them beyond width * 4 bytes.
        const auto* first = reinterpret_cast<const Color*>(static_cast<const char*>(rgba->pixels) + row * rgba->pitch);
        image.pixels.insert(image.pixels.end(), first, first + rgba->w);
    }
    // Only a converted surface belongs to this function; the one passed in stays with the caller.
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
    // The surface borrows the pixels, so freeing it leaves the image intact.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    const int status = file.extension() == ".png" ? IMG_SavePNG_RW(surface, stream, 0)
                                                  : IMG_SaveJPG_RW(surface, stream, 0, kJpegQuality);
    // The 0 passed to the encoders keeps the stream open, so that its position still tells how
    // many bytes were written.
    const Sint64 length = SDL_RWtell(stream);
    SDL_FreeSurface(surface);
    SDL_RWclose(stream);
    if (status != 0) return false;

    const std::filesystem::path partial = file.string() + ".partial";
    std::ofstream out(partial, std::ios::binary);
    out.write(encoded.data(), length);
    // Buffered bytes may reach the disk only here, so the state of `out` is tested after closing.
    out.close();
    std::error_code error;
    // An existing file is replaced only once the new one is fully written beside it; on failure it
    // stays and the partial one is removed.
    if (out) rename(partial, file, error);
    if (out && !error) return true;
    remove(partial, error);
    return false;
}

} // namespace engine
