#include "Classes/GameApp.h"

#include "Classes/Entity/Permission.h"
#include "Classes/Entity/SaveManage.h"
#include "Classes/services/DesignSize.h"
#include "Classes/ui/LoadingForm.h"

namespace game {

ContextAttributes GameApp::contextAttributes() const {
    // Flat pictures need neither depth nor stencil, each a window's worth of memory.
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 0, .stencil = 0, .multisamples = 0};
}

bool GameApp::onLaunch() {
    Director& director = Director::instance();
    if (!director.window()) director.setWindow(Window::open("Tolvendi"));
    if (!director.window()) return false;

    director.setDesignSize(chooseDesignSize(director.window()->pixelSize()));
    initGameConfig();
    director.replaceScene(LoadingForm::scene());
    return true;
}

void GameApp::initGameConfig() {
    std::srand(randomSeed());
    files::prependSearchPath("res");

    SaveManage* saves = SaveManage::getInstance();
    if (saves->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false)) return;
    saves->setBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, true);
    saves->setIntSave(SAVE_ID_INT_GAME_DAYS, 1);
    saves->setIntSave(SAVE_ID_INT_COIN, 0);
    KeyValueStore::instance().setBool(kShowAdKey, true);
    KeyValueStore::instance().flush();
}

GameApp& createGameApp() {
    static std::unique_ptr<GameApp> application;
    logDebug("main: starting Tolvendi");
    application = std::make_unique<GameApp>();
    return *application;
}

} // namespace game
