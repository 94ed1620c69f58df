// The window that the game is shown in, or a stand-in for runs without a display.
#pragma once

#include "engine/render/Renderer.h"

#include <memory>

struct SDL_Window;

namespace engine {

/// Bits per channel of the drawing surface.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 0, depth = 0, stencil = 0, multisamples = 0;
};

class Window {
public:
    struct Settings {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        ContextAttributes context;
    };

    /// What the next window is opened with.
    static Settings& settings();
    /// Null, with a line in the log, when there is no display.
    static std::unique_ptr<Window> open(const std::string& title);
    /// Has a size at once, but starts the graphics driver only if something is drawn.
    static std::unique_ptr<Window> offscreen(int width, int height);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    bool isOpen() const { return renderer_ != nullptr; }
    Renderer* renderer();
    Size pixelSize() const;
    /// Pixels for each unit of the mouse's coordinates; above 1 on dense displays.
    float pixelsPerPoint() const;

private:
    explicit Window(const Settings& settings) : settings_(settings) {}
    bool create(const std::string& title);

    Settings settings_;
    bool createsOnDemand_ = false;
    SDL_Window* handle_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace engine
