#include "engine/platform/Application.h"

#include "engine/audio/MixerAudio.h"
#include "engine/core/Clock.h"
#include "engine/core/KeyValueStore.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

using Seconds = std::chrono::duration<double>;
constexpr FingerId kMouse = -1;

volatile std::sig_atomic_t hungUp = 0;

/// A closed terminal or a session that ends sends SIGHUP, which SDL leaves alone. It ends the game as SIGTERM does,
/// through the end of the frame loop, unless the game was started to ignore it.
void endOnHangUp() {
    struct sigaction action = {};
    if (sigaction(SIGHUP, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) return;
    action = {};
    action.sa_handler = [](int) { hungUp = 1; };
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

Vec2 mousePixel(int x, int y) {
    return Vec2{static_cast<float>(x), static_cast<float>(y)} * Director::instance().window()->pixelsPerPoint();
}

Vec2 fingerPixel(const SDL_TouchFingerEvent& finger) {
    return Vec2{finger.x, finger.y} * Director::instance().window()->pixelSize().extent();
}

void handleWindowEvent(const SDL_WindowEvent& event, Application& application) {
    const bool inForeground = Director::instance().isAnimating();
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: Director::instance().focusLost(); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        if (!inForeground) break;
        application.onBackground();
        audio().setSuspended(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        if (inForeground) break;
        audio().setSuspended(false);
        application.onForeground();
        break;
    default: break;
    }
}

void handle(const SDL_Event& event, Application& application) {
    Director& director = Director::instance();
    const auto isLeftButton = [&] { return event.button.button == SDL_BUTTON_LEFT; };
    switch (event.type) {
    case SDL_QUIT: director.requestQuit(); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window, application); break;
    case SDL_MOUSEBUTTONDOWN:
        if (isLeftButton()) director.fingerDown(kMouse, mousePixel(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (isLeftButton()) director.fingerUp(kMouse, mousePixel(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION: director.fingerMoved(kMouse, mousePixel(event.motion.x, event.motion.y)); break;
    case SDL_FINGERDOWN: director.fingerDown(event.tfinger.fingerId, fingerPixel(event.tfinger)); break;
    case SDL_FINGERMOTION: director.fingerMoved(event.tfinger.fingerId, fingerPixel(event.tfinger)); break;
    case SDL_FINGERUP: director.fingerUp(event.tfinger.fingerId, fingerPixel(event.tfinger)); break;
    case SDL_KEYUP: {
        const SDL_Keycode key = event.key.keysym.sym;
        director.keyReleased(key == SDLK_ESCAPE || key == SDLK_AC_BACK ? Key::Back : Key::Other);
        break;
    }
    default: break;
    }
}

void runFrames(Application& application) {
    Director& director = Director::instance();
    StepCounter counter;
    auto previous = std::chrono::steady_clock::now();
    while (!director.isQuitRequested()) {
        if (hungUp) director.requestQuit();
        // What the save could not write is tried again on its own schedule, also while the game stands still.
        KeyValueStore::instance().retry();
        SDL_Event event;
        if (!director.isAnimating()) {
            // The wait has an end only so that a signal that slipped in just before it is still noticed.
            constexpr int kLongestWaitMs = 500;
            if (SDL_WaitEventTimeout(&event, kLongestWaitMs)) handle(event, application);
            previous = std::chrono::steady_clock::now();
            continue;
        }
        while (SDL_PollEvent(&event)) handle(event, application);

        const auto now = std::chrono::steady_clock::now();
        const int steps = counter.stepsFor(Seconds(now - std::exchange(previous, now)).count());
        if (steps == 0) {
            std::this_thread::sleep_for(Seconds(counter.secondsUntilNextStep()));
            continue;
        }
        for (int i = 0; i < steps; ++i) director.step();
        director.draw();
        director.renderer()->present();
    }
}

} // namespace

int runApplication(Application& application) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    Window::settings().context = application.contextAttributes();

    endOnHangUp();
    // Xlib ends the program itself when the connection to the display is lost, and so may other libraries.
    std::atexit([] { KeyValueStore::instance().flush(); });
    const bool launched = application.onLaunch();
    if (launched) {
        setAudio(openMixerAudio());
        runFrames(application);
    }
    Director::instance().shutdown();
    KeyValueStore::instance().flush();
    setAudio(nullptr);
    SDL_Quit();
    return launched ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace engine
