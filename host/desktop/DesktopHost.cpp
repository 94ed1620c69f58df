/*
 * Answers the game's host calls on a PC through a table of functions, which the constructor fills
 * and `call` looks up by method name. Calls that need a screen put an Overlay over the game;
 * sharing and mailing a photo start a desktop program instead. The path given to
 * "flushCameraEnviroment" is kept, and that is the one "share" opens later, whereas "sendEmail"
 * attaches the path it is given.
 */
#include "host/desktop/DesktopHost.h"

#include "Classes/services/ZanUtils.h"
#include "Classes/ui/Form.h"
#include "host/desktop/UserFolders.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace desktop {
namespace {

using namespace game;

constexpr float kInterludeSeconds = 3;

/// A screen of the host's own. The game stands still beneath it.
class Overlay : public Scene {
public:
    static Overlay* present(const std::string& layout) {
        auto* overlay = make<Overlay>();
        overlay->addChild(loadLayout(layout));
        Director::instance().presentOverlay(overlay);
        return overlay;
    }

    /// The button, and the back key, lead back to the game.
    void dismissWith(std::string_view button) {
        // The interlude does not come through here: it has no button and ends by its own timer.
        setListensToKeys(true);
        Form::onTap(find<Widget>(button), [] { Director::instance().dismissOverlay(); });
    }

    void onKeyReleased(KeyEvent& event) override {
        if (event.key == Key::Back) Director::instance().dismissOverlay();
    }
};

void playInterlude() {
    // The wait runs on the overlay itself. When it is over, the game hears that the view is
    // finished before the overlay goes.
    Overlay::present("ui/Host_Interlude.csb")->run(sequence(delay(kInterludeSeconds), engine::call([] {
                                                                finishWatchView();
                                                                Director::instance().dismissOverlay();
                                                            })));
    playSound(SOUND_GAME_STARTS);
}

void askAboutLeaving() {
    Overlay* prompt = Overlay::present("ui/Host_Exit.csb");
    prompt->dismissWith("Btn_No");
    Form::onTap(prompt->find<Widget>("Btn_Yes"), [] { Director::instance().requestQuit(); });
}

void showFolders() {
    Overlay* note = Overlay::present("ui/Host_Parents.csb");
    note->find<Label>("Label_Saves")->setString(saveFile().string());
    note->find<Label>("Label_Photos")->setString(photoFolder().string());
    note->dismissWith("Btn_OK");
}

std::string freePhotoPath() {
    std::error_code error;
    const std::filesystem::path folder = photoFolder();
    // With an error code this does not throw. If the folder cannot be made, a path inside it is
    // returned all the same.
    create_directories(folder, error);
    const std::string stem = "Tolvendi-" + zan::ZanUtils::getcurrTime();
    std::filesystem::path file = folder / (stem + ".jpg");
    // Counting starts at 2: when the plain stem is taken, "-2" is tried, then "-3". Nothing is
    // created here, so a name is only taken once a photo has been written under it.
    for (int number = 2; exists(file, error); ++number) file = folder / format("%s-%d.jpg", stem.c_str(), number);
    return file;
}

/// Without a shell, so that nothing in a path is interpreted.
void launch(std::vector<std::string> command) {
    // One pointer more than there are words: the last stays null and ends the list, so two words
    // make three pointers. The others point into `command`, which therefore has to live until the
    // program has been started.
    std::vector<char*> arguments(command.size() + 1);
    std::ranges::transform(command, arguments.begin(), [](std::string& word) { return word.data(); });
    pid_t child = 0;
    // The error comes back as the return value, not in `errno`.
    if (const int error = posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ)) {
        return logNotice("%s could not be started: %s", arguments[0], std::strerror(error));
    }
    // A child that nobody waits for would remain as a zombie. The wait has its own thread because
    // it lasts as long as the program runs.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

} // namespace

DesktopHost::DesktopHost() {
    // Wraps a function without a result, so that it fits the table and answers with an empty
    // HostValue.
    const auto action = [](std::function<void(const std::string&)> perform) {
        return [perform = std::move(perform)](const std::string& text) {
            perform(text);
            return HostValue{};
        };
    };
    methods = {
        {"canPlayVideo", [](auto&) { return true; }},
        {"playRewardVideo", action([](auto&) { playInterlude(); })},
        {"ExitAD", action([](auto&) { askAboutLeaving(); })},
        {"showParentsMail", action([](auto&) { showFolders(); })},
        {"getCaptureImgPath", [](auto&) { return freePhotoPath(); }},
        {"flushCameraEnviroment", action([this](auto& path) { latestPhoto = path; })},
        {"share", action([this](auto&) {
             launch({"xdg-open", latestPhoto});
         })},
        {"sendEmail", action([](auto& path) {
             launch({"xdg-email", "--attach", path});
         })},
    };
}

HostValue DesktopHost::call(const HostMethod& method, std::span<const HostValue> arguments) {
    const std::string* text = arguments.empty() ? nullptr : std::get_if<std::string>(arguments.data());
    // `at` throws for a name that is not in the table, so `has` must be true for the method. Only
    // the first argument counts, and anything but a text becomes "".
    return methods.at(method.name)(text ? *text : "");
}

} // namespace desktop
