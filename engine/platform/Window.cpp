#include "engine/platform/Window.h"

#include "engine/core/Allocator.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

/// Without a display SDL quietly picks a driver that shows nothing.
bool fellBackToNoDisplay() {
    // Needs a started video subsystem: SDL returns null before that, and a string_view cannot be
    // made from null. A driver named in the environment counts as a deliberate choice and is
    // accepted.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

// SDL reads these attributes when it creates the window and its context, so they have to be set
// first.
void request(const ContextAttributes& context) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, context.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, context.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, context.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, context.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, context.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, context.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, context.multisamples);
}

} // namespace

Window::Settings& Window::settings() {
    static Settings settings;
    return settings;
}

std::unique_ptr<Window> Window::open(const std::string& title) {
    // Otherwise the Wayland library adds a complaint of its own to ours.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_setenv("XDG_RUNTIME_DIR", "/nonexistent", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || fellBackToNoDisplay()) {
        logNotice("%s needs a display, and none could be opened.", title.c_str());
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window(settings()));
    return window->create(title) ? std::move(window) : nullptr;
}

std::unique_ptr<Window> Window::offscreen(int width, int height) {
    std::unique_ptr<Window> window(new Window({width, height, false, {}}));
    // Set before create can run, which then skips fitting to the display and waiting for vertical
    // sync.
    window->createsOnDemand_ = true;
    return window;
}

bool Window::create(const std::string& title) {
    allocator::keepLargeBlocksApart();
    request(settings_.context);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Opened at the display's size, because the game asks for its shape before the switch is complete.
    SDL_DisplayMode display;
    SDL_Rect usable;
    if (settings_.fullscreen && SDL_GetDesktopDisplayMode(0, &display) == 0) {
        settings_.width = display.w;
        settings_.height = display.h;
    } else if (!createsOnDemand_ && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // A window larger than the screen would lose its edges: it shrinks to fit, keeping its shape.
        const double shrink = std::min({1.0, double(usable.w) / settings_.width, double(usable.h) / settings_.height});
        // A 1280x720 window with 640x700 usable gets min(1, 0.5, 0.97) = 0.5 and opens at 640x360.
        // The 1.0 keeps a small window from growing.
        settings_.width = static_cast<int>(settings_.width * shrink);
        settings_.height = static_cast<int>(settings_.height * shrink);
    }
    handle_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings_.width,
                               settings_.height, flags | (settings_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    const Uint32 pacing = createsOnDemand_ ? 0 : SDL_RENDERER_PRESENTVSYNC;
    // A failed window leaves device null too, so both failures end in the branch below.
    SDL_Renderer* device = handle_ ? SDL_CreateRenderer(handle_, -1, SDL_RENDERER_TARGETTEXTURE | pacing) : nullptr;
    if (!device) {
        logError("The window could not be opened: %s", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<Renderer>(device);
    return true;
}

Window::~Window() {
    // Members are destroyed only after this body, so without the reset the renderer would outlive
    // its window.
    renderer_.reset();
    if (handle_) SDL_DestroyWindow(handle_);
}

Renderer* Window::renderer() {
    if (createsOnDemand_) {
        // The override priority beats a driver set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        create("");
        // Cleared after create, which still reads it, and also when create failed: later calls
        // then return null without trying again.
        createsOnDemand_ = false;
    }
    return renderer_.get();
}

Size Window::pixelSize() const {
    int width = settings_.width, height = settings_.height;
    if (handle_) SDL_GetWindowSizeInPixels(handle_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

float Window::pixelsPerPoint() const {
    int width = 0;
    if (handle_) SDL_GetWindowSize(handle_, &width, nullptr);
    // A window 1280 units wide with 2560 pixels gives 2; without a window, or at zero width, it is
    // 1.
    return width > 0 ? pixelSize().width / static_cast<float>(width) : 1;
}

} // namespace engine
