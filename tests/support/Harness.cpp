/*
 * Runs the engine or the whole game in a test, with an offscreen window, a clock and random
 * numbers that repeat from run to run, and sound that is written down. The Harness constructor
 * puts these into the engine's globals; the destructor takes the clock and the log sink out again,
 * since both capture the harness. The clock moves only through Harness::step, which wait and the
 * launches use too. openWindow needs a running GameScene, so launchIntoHall comes before it.
 * RecordingAudio keeps its record whether or not playThrough gave it a real output, and
 * RecordingHost notes host calls and returns preset answers.
 */
#include "tests/support/Harness.h"

#include <filesystem>

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Player.h"
#include "Classes/GameApp.h"
#include "Classes/ui/GameScene.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/UserFolders.h"

#include <fstream>

namespace game {
namespace {

/// Five past eight in the morning, local time.
std::time_t morning() {
    // tm_year counts from 1900, and the month left at 0 is January. mktime reads the parts in the
    // local zone, so it is 8:05 wherever the tests run.
    std::tm parts{};
    parts.tm_year = 130;
    parts.tm_mday = 7;
    parts.tm_hour = 8;
    parts.tm_min = 5;
    return std::mktime(&parts);
}

std::string fileOf(RES_SOUND_ID id) { return SoundList::getInstance()->getSoundByID(id)->soundFile(); }

// A missing file is logged and the play goes on; the harness's log sink puts the line into errors.
void requireFile(const std::string& file) {
    if (!files::locate(file)) logError("%s: no such sound", file.c_str());
}

} // namespace

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    requireFile(music = file);
    ++tunesStarted;
    if (keepsRecord) soundtrack.push_back("tune " + std::filesystem::path(file).stem().string());
    if (output_) output_->playMusic(file, loop);
}

void RecordingAudio::stopMusic() {
    music.clear();
    if (output_) output_->stopMusic();
}

void RecordingAudio::preloadMusic(const std::string& file) {
    if (output_) output_->preloadMusic(file);
}

EffectHandle RecordingAudio::playEffect(const std::string& file, bool loop) {
    requireFile(file);
    ++timesPlayed_[file];
    if (keepsRecord) effects.push_back(file);
    if (keepsRecord) soundtrack.push_back(std::filesystem::path(file).stem().string());
    unheard.push_back({file, Director::instance().runningScene()});
    // Handles are numbered here from 1, output or not, so a loop's handle in the output is kept
    // beside ours. If the third effect is a loop that the output calls 7, outputHandles_ maps 3 to
    // 7, and stopEffect(3) stops 7 there.
    const auto handle = static_cast<EffectHandle>(++played_);
    if (loop) loops[handle] = file;
    if (output_) {
        const EffectHandle played = output_->playEffect(file, loop);
        if (loop) outputHandles_[handle] = played; // A single play ends by itself.
    }
    return handle;
}

void RecordingAudio::stopEffect(EffectHandle handle) {
    loops.erase(handle);
    // Nothing is found for a single play, or for a loop begun before there was an output; the
    // output is then left alone.
    if (const auto played = outputHandles_.find(handle); played != outputHandles_.end()) {
        output_->stopEffect(played->second);
        outputHandles_.erase(played);
    }
}

void RecordingAudio::stopAllEffects() {
    loops.clear();
    outputHandles_.clear();
    if (output_) output_->stopAllEffects();
}

void RecordingAudio::preloadEffect(const std::string& file) {
    if (output_) output_->preloadEffect(file);
}

void RecordingAudio::unloadEffect(const std::string& file) {
    if (output_) output_->unloadEffect(file);
}

void RecordingAudio::setSuspended(bool suspended) {
    if (output_) output_->setSuspended(suspended);
}

void RecordingAudio::playThrough(std::unique_ptr<Audio> output) {
    output_ = std::move(output);
    // applyVolumes does nothing without an output, so volumes set earlier are handed over here. A
    // tune that is already playing is not started again in the new output.
    applyVolumes();
}

void RecordingAudio::applyVolumes() {
    if (!output_) return;
    output_->setMusicVolume(musicVolume());
    output_->setEffectsVolume(effectsVolume());
}

int RecordingAudio::timesPlayed(RES_SOUND_ID id) const {
    const auto found = timesPlayed_.find(fileOf(id));
    return found == timesPlayed_.end() ? 0 : found->second;
}

bool RecordingAudio::isPlayingMusic(RES_SOUND_ID id) const { return music == fileOf(id); }

// Plays are counted by whole path, so files that differ only in folder or extension are added up
// here. Tunes are not counted: playMusic leaves timesPlayed_ alone.
int RecordingAudio::timesHeard(std::string_view name) const {
    int times = 0;
    for (const auto& [file, count] : timesPlayed_) {
        if (std::filesystem::path(file).stem() == name) times += count;
    }
    return times;
}

bool RecordingAudio::isPlayingTune(std::string_view name) const {
    // stopMusic leaves `music` empty; without the first test, an empty name would match silence.
    return !music.empty() && std::filesystem::path(music).stem() == name;
}

RecordingHost& RecordingHost::install() {
    auto host = std::make_unique<RecordingHost>();
    // Taken before the move, which leaves `host` null. Harness::launch sets a host of its own, so
    // install this one after it.
    RecordingHost& installed = *host;
    ZanSDK::getInstance()->setHost(std::move(host));
    return installed;
}

HostValue RecordingHost::call(const HostMethod& method, std::span<const HostValue> arguments) {
    std::string list;
    for (const HostValue& argument : arguments) {
        // An argument that is not an int must be a string, or std::get throws. A method "buy" with
        // 3 and "hat" is noted as "buy(3,hat)".
        const int* number = std::get_if<int>(&argument);
        list += (list.empty() ? "" : ",") + (number ? std::to_string(*number) : std::get<std::string>(argument));
    }
    calls.push_back(format("%s(%s)", method.name, list.c_str()));
    // A method without a preset answer gets a default HostValue, which this lookup also adds to
    // answers.
    return answers[method.name];
}

int RecordingHost::timesCalled(std::string_view name) const {
    // The bracket keeps "pay" from also counting calls of "payAll".
    return static_cast<int>(
        std::ranges::count_if(calls, [&](auto& call) { return call.starts_with(std::string(name) + "("); }));
}

Harness::Harness(desktop::PixelSize size, unsigned seed) : size(size), seed(seed) {
    // Set first, so that what the rest of the setup logs is kept too.
    setLogSink([this](LogLevel level, const std::string& line) {
        if (level != LogLevel::Debug) (level == LogLevel::Error ? errors : notices).push_back(line);
    });
    setRandomSeed(seed);
    // morning() is called once, as the lambda is made. After 120 game seconds the clock reads
    // 8:07, however long the test really took.
    setWallClock([this, start = morning()] { return start + static_cast<std::time_t>(gameSeconds()); });
    auto recorder = std::make_unique<RecordingAudio>();
    sounds = recorder.get();
    setAudio(std::move(recorder));
    files::setRoot(desktop::assetRoot());
    files::prependSearchPath("res");
    Director::instance().setWindow(Window::offscreen(size.width, size.height));
    Director::instance().replaceScene(make<Scene>());
    // Goes straight to the Director, so this step is not counted and gameSeconds starts at 0.
    Director::instance().step();
}

Harness::~Harness() {
    // Lets go of the customer while the engine is still up.
    servedCustomer = nullptr;
    Director::instance().shutdown();
    setWallClock({});
    setLogSink({});
}

std::unique_ptr<Host> Harness::makeHost() { return std::make_unique<desktop::DesktopHost>(); }

void Harness::launch() {
    ZanSDK::getInstance()->setHost(makeHost());
    createGameApp().onLaunch();
    step();
}

void Harness::launchIntoHall(const TemporaryFolder* data) {
    launch();
    // Before the hall is built, so that it already finds the folder's files.
    if (data) data->overlayAssets();
    Director::instance().replaceScene(GameScene::scene());
    step();
}

bool isCustomersWindow(WINDOW_ID id) {
    const Module* department = ItemList::getInstance()->getModuleByWindowID(id);
    // With a PathID above 0 and the windows A and B, only B qualifies; with a PathID of 0, neither
    // does.
    return id == WINDOW_ID_CHECKOUT || id == WINDOW_ID_CELEBRATE_SELL ||
           (department && department->PathID > 0 && department->WindowID.back() == id);
}

void Harness::openWindow(WINDOW_ID id, int roleId) {
    const Module* department = ItemList::getInstance()->getModuleByWindowID(id);
    if (department) Permission::getInstance()->unlockModule(department->ID);
    if (isCustomersWindow(id)) {
        // Set before the window is shown, so that it finds its customer on opening. The RefPtr
        // holds the role until the next customer's window or the destructor.
        servedCustomer = Player::getInstance()->customer =
            RoleArmature::create(RoleList::getInstance()->getRoleByID(roleId), 1);
    }
    // What the hall said before is not the window's, which no child reaches without the hall's leading to it.
    sounds->unheard.clear();
    GameScene::running()->showWinForm(id);
    if (UIManager::getInstance()->findForm(WINDOW_ID_GAME_SCENE_LOADING)) GameScene::running()->finishLoading();
    step();
}

WINDOW_ID Harness::window() const {
    return GameScene::running() ? GameScene::running()->getCurrentForm() : WINDOW_ID_NONE;
}

void Harness::step() {
    // Counted first, so code that runs within the step already reads its new time.
    ++steps;
    Director::instance().step();
}

void Harness::wait(float seconds) {
    // Rounds to the nearest whole step; less than half a step passes none.
    for (long count = std::lround(seconds / kStep); count > 0; --count) step();
}

void Harness::click(Vec2 world) {
    press(world);
    lift(world);
}

bool Harness::logged(std::string_view text) const {
    const auto hasText = [&](const std::string& line) { return line.find(text) != std::string::npos; };
    return std::ranges::any_of(errors, hasText) || std::ranges::any_of(notices, hasText);
}

TemporaryFolder::TemporaryFolder() {
    // mkdtemp overwrites the six X in place, so the pattern must be a string of our own.
    std::string pattern = std::filesystem::temp_directory_path() / "tolvendi tëst XXXXXX";
    path = mkdtemp(pattern.data());
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of the destructor.
    remove_all(path, ignored);
}

std::filesystem::path TemporaryFolder::write(const std::string& name, const std::string& content) const {
    std::filesystem::path file = path / name;
    create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the content is written
    // out before the path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

} // namespace game

#ifdef __SANITIZE_ADDRESS__
// The graphics driver keeps memory in its globals. If it were unloaded, that would look like a leak.
extern "C" int dlclose(void*) { return 0; }
#endif
