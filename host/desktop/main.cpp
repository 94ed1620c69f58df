/*
 * Reads the command line, opens the save, sets the asset folder, the window and the host, and only
 * then runs the game, whose status becomes the program's.
 */
#include "Classes/GameApp.h"
#include "Classes/services/ZanSDK.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/Options.h"
#include "host/desktop/UserFolders.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace game;
    constexpr int kWrongUsage = 2;

    const desktop::Options options = desktop::parseOptions({argv + 1, argv + argc});
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n%s", options.error.c_str(), desktop::kUsage);
        return kWrongUsage;
    }
    if (options.help) {
        std::fputs(desktop::kUsage, stdout);
        return EXIT_SUCCESS;
    }

    // This comes before any other setup, so a second copy ends here. Any other result of opening
    // lets the game start.
    if (KeyValueStore::instance().open(desktop::saveFile()) == KeyValueStore::OpenResult::InUse) {
        logNotice("Tolvendi is already running.");
        return EXIT_FAILURE;
    }
    files::setRoot(desktop::assetRoot());
    Window::settings() = options.window;
    ZanSDK::getInstance()->setHost(std::make_unique<desktop::DesktopHost>());
    const int status = runApplication(createGameApp());
    KeyValueStore::instance().close();
    return status;
}
