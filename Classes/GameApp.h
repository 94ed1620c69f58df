// The application: chooses the design size, prepares the first run and starts the loading scene.
#pragma once

#include "Classes/Prelude.h"

namespace game {

class GameApp : public Application {
public:
    bool onLaunch() override;
    void onBackground() override { Director::instance().stopAnimation(); }
    void onForeground() override { Director::instance().startAnimation(); }
    ContextAttributes contextAttributes() const override;

    void initGameConfig();
};

/// The entry that a host calls. The application lives until the process ends or the next call.
GameApp& createGameApp();

} // namespace game
