// What the libraries alone take for the same work.
#include "bench/Bench.h"

#include <SDL.h>
#include <sqlite3.h>

#include <fstream>

namespace bench {
namespace {

using engine::Color;
using engine::Image;

SDL_Renderer* openBareWindow() {
    // The hint has to be set before SDL_Init, which picks the video driver. Override priority lets
    // it win over an SDL_VIDEODRIVER in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_Init(SDL_INIT_VIDEO);
    return SDL_CreateRenderer(SDL_CreateWindow("", 0, 0, kWindow.width, kWindow.height, 0), -1, 0);
}

SDL_Texture* upload(SDL_Renderer* renderer, const Image& image) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * int{sizeof(Color)});
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

Image filled(int width, int height, Color color) {
    return {width, height, std::vector(static_cast<std::size_t>(width) * height, color)};
}

} // namespace

// Waits until the GPU has done what was queued: presenting may return earlier, and a stopwatch
// would miss the rest. Where the lookup finds no glFinish, it does nothing.
void finishDrawing() {
    if (auto* glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))) glFinish();
}

// The peak of resident memory in MiB since the previous call, or since the process began. VmHWM
// comes in KiB, so 51200 gives 50; without such a line the result is 0. A call just before some
// work confines the next figure to that work.
double takePeakMemory() {
    double kibibytes = 0;
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word == "VmHWM:") status >> kibibytes;
    }
    std::ofstream("/proc/self/clear_refs") << "5"; // Starts the peak anew.
    return kibibytes / 1024;
}

// Depends only on its arguments, so each run draws the same scene. The remainder keeps the whole
// sprite inside the window, and the 0.3 keeps corners off whole pixels, so that linear filtering
// has to blend.
engine::Vec2 spritePosition(int sprite, int frame) {
    return {static_cast<float>((sprite * 197 + frame * 3) % (kWindow.width - kSpritePixels)) + 0.3f,
            static_cast<float>((sprite * 113 + frame * 2) % (kWindow.height - kSpritePixels)) + 0.3f};
}

Image backdropImage() { return filled(kWindow.width, kWindow.height, {191, 235, 221}); }

Image spriteImage() { return filled(kSpritePixels, kSpritePixels, {255, 111, 97, 160}); }

double bareFrameMs() {
    SDL_Renderer* renderer = openBareWindow();
    SDL_Texture* backdrop = upload(renderer, backdropImage());
    SDL_Texture* sprite = upload(renderer, spriteImage());
    std::vector<double> frames;
    for (int frame = 0; frame < 200; ++frame) {
        Stopwatch watch;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        for (int i = 0; i < kSprites; ++i) {
            const engine::Vec2 corner = spritePosition(i, frame);
            const SDL_FRect area{corner.x, corner.y, kSpritePixels, kSpritePixels};
            SDL_RenderCopyF(renderer, sprite, nullptr, &area);
        }
        SDL_RenderPresent(renderer);
        finishDrawing();
        frames.push_back(watch.lapMs());
    }
    return median(frames);
}

BareStart bareStart() {
    Stopwatch watch;
    SDL_Renderer* renderer = openBareWindow();
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    finishDrawing();
    // Braces evaluate from left to right, so the time is taken before reading /proc can add to it.
    return {watch.lapMs(), takePeakMemory()};
}

double bareFlushMs() {
    const game::TemporaryFolder folder;
    sqlite3* database = nullptr;
    sqlite3_open((folder.path / "bare.sqlite").c_str(), &database);
    const auto execute = [&](const std::string& sql) {
        sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr);
    };
    execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE t(k TEXT PRIMARY KEY, v) WITHOUT ROWID");
    std::vector<double> writes;
    for (int value = 0; value < 500; ++value) {
        Stopwatch watch;
        // Outside an explicit transaction each statement commits by itself, so a lap holds one
        // whole commit. The key stays the same, so the table never grows past one row.
        execute(engine::format("INSERT OR REPLACE INTO t VALUES('coins', %d)", value));
        writes.push_back(watch.lapMs());
    }
    sqlite3_close(database);
    return median(writes);
}

} // namespace bench
