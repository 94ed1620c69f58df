/*
 * Runs the whole game on the desktop host and checks what it does outside its own window: where
 * photos are saved, which programs it starts and when it agrees to quit. A temporary folder serves
 * as the home directory, so nothing touches the real one.
 */
#include "Classes/services/ZanSDK.h"
#include "tests/support/Testing.h"

#include <thread>

namespace game {
namespace {

struct Desktop : testing::Test, Robot {
    Desktop() {
        // The environment must be set before launch, so that the game already starts in the
        // temporary home. Without XDG_CONFIG_HOME, settings are looked for in .config beneath it.
        setenv("HOME", home.path.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        launch();
    }
    TemporaryFolder home;
    ZanSDK& sdk = *ZanSDK::getInstance();
};

TEST_F(Desktop, PhotosGoToThePicturesFolderAndNeverOverwriteEachOther) {
    home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Meine Bilder\"\n");
    const std::filesystem::path first = sdk.getCaptureImgPath();
    EXPECT_EQ(first.parent_path(), home.path / "Meine Bilder/Tolvendi");
    // Occupies the first path, so the next one asked for has to differ.
    home.write(first, "photo");
    EXPECT_FALSE(std::filesystem::exists(sdk.getCaptureImgPath()));
}

TEST_F(Desktop, MailsAPhotoWithoutAShellAndOnlyLogsAMissingProgram) {
    // Stands in for the mail program and writes down its arguments, each closed by a bar. A shell
    // in between would split the path at its blank and run $(x).
    const auto program = home.write("xdg-email", "#!/bin/sh\nprintf '%s|' \"$@\" >\"$HOME/asked\"\n");
    permissions(program, std::filesystem::perms::owner_all);
    // Only the temporary folder is searched from here on, so xdg-open cannot be found.
    setenv("PATH", home.path.c_str(), 1);
    sdk.shareToEmail("/a b/$(x);.jpg");
    const std::string expected = "--attach|/a b/$(x);.jpg|";
    // The program runs on its own, so its file is awaited for up to ten seconds.
    for (int i = 0; i < 1000 && files::read(home.path / "asked") != expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(files::read(home.path / "asked"), expected);
    sdk.share("");
    EXPECT_TRUE(logged("xdg-open could not be started"));
}

TEST_F(Desktop, QuitsOnlyAfterAYes) {
    for (const bool yes : {false, true}) {
        pressBackKey();
        waitAndTap(yes ? "Btn_Yes" : "Btn_No");
        EXPECT_EQ(Director::instance().isQuitRequested(), yes);
    }
}

} // namespace
} // namespace game
