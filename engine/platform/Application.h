// The hooks through which the engine starts a game, and the frame loop that then runs it.
#pragma once

#include "engine/platform/Window.h"

namespace engine {

class Application {
public:
    virtual ~Application() = default;

    /// Opens the window and sets the first scene. False ends the program.
    virtual bool onLaunch() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
    /// Asked before the window exists.
    virtual ContextAttributes contextAttributes() const = 0;
};

/// Launches `application` and runs it until the window is closed or the process is asked to end.
/// Returns the exit status.
int runApplication(Application& application);

} // namespace engine
