#include "Classes/GameApp.h"

#include "Classes/Entity/Permission.h"
#include "Classes/Entity/SaveManage.h"
#include "Classes/services/DesignSize.h"
#include "Classes/ui/LoadingForm.h"

namespace game {
namespace {

/// The hall's wall, around the screens on a window that they are not laid out for.
constexpr Color kStoreMint{0xBF, 0xEB, 0xDD, 0xFF};

} // namespace

ContextAttributes GameApp::contextAttributes() const {
    // Flat pictures need neither depth nor stencil, each a window's worth of memory.
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 0, .stencil = 0, .multisamples = 0};
}

bool GameApp::onLaunch() {
    Director& director = Director::instance();
    if (!director.window()) director.setWindow(Window::open("Tolvendi"));
    if (!director.window()) return false;

    director.setDesignSize(chooseDesignSize(director.window()->pixelSize()));
    director.setBackdrop(kStoreMint);
    initGameConfig();
    director.replaceScene(LoadingForm::scene());
    return true;
}

void GameApp::initGameConfig() {
    std::srand(randomSeed());
    files::prependSearchPath("res");

    SaveManage* saves = SaveManage::getInstance();
    if (saves->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false)) return;
    // A save that lost its flag, or that another program rewrote, may still hold a child's progress: the defaults
    // only fill in what it does not hold.
    KeyValueStore& store = KeyValueStore::instance();
    saves->setBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, true);
    for (const auto& [id, value] : {std::pair{SAVE_ID_INT_GAME_DAYS, 1}, {SAVE_ID_INT_COIN, 0}}) {
        if (!store.findInt(saves->getSaveKey(id))) saves->setIntSave(id, value);
    }
    if (!store.findBool(kShowAdKey)) store.setBool(kShowAdKey, true);
    store.flush();
}

GameApp& createGameApp() {
    static std::unique_ptr<GameApp> application;
    logDebug("main: starting Tolvendi");
    application = std::make_unique<GameApp>();
    return *application;
}

} // namespace game
