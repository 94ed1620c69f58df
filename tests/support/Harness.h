// Runs the engine, or the whole game on its real assets, without a display, a sound card or real time.
#pragma once

#include "Classes/Prelude.h"
#include "Classes/services/Host.h"
#include "Classes/services/SoundId.h"
#include "Classes/services/WindowId.h"
#include "host/desktop/Options.h"

namespace game {

/// 5:4, 4:3, 3:2, 16:9, 20:9 and the 19.5:9 of most phones.
inline constexpr desktop::PixelSize kScreenSizes[] = {{1280, 1024}, {1024, 768}, {960, 640},
                                                      {1280, 720},  {1600, 720}, {2340, 1080}};

/// Remembers what was played. A file that does not exist is an error.
class RecordingAudio : public Audio {
public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void preloadMusic(const std::string& file) override;
    EffectHandle playEffect(const std::string& file, bool loop) override;
    void stopEffect(EffectHandle handle) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void setSuspended(bool suspended) override;

    /// Plays everything through `output` as well, as the game would.
    void playThrough(std::unique_ptr<Audio> output);
    int timesPlayed(RES_SOUND_ID id) const;
    bool isPlayingMusic(RES_SOUND_ID id) const;
    /// The same by the file's name, "item_landed", as the child hears it, whatever the game's catalogue calls it.
    int timesHeard(std::string_view name) const;
    bool isPlayingTune(std::string_view name) const;

    std::string music;
    /// Off where a long run would only grow with the list. The count of each file's plays is kept either way.
    bool keepsRecord = true;
    std::vector<std::string> effects;
    /// An effect played since the robot last listened, and the scene that ran as it played.
    struct Unheard {
        std::string file;
        const Scene* scene;
    };
    /// The effects played since the robot last listened, kept whether or not the record is.
    std::vector<Unheard> unheard;
    /// How many tunes were started: the sound switched on starts one.
    int tunesStarted = 0;
    /// Every effect, by its file's name, and every tune started, as "tune music_hall", in the order they came.
    std::vector<std::string> soundtrack;
    std::map<EffectHandle, std::string> loops; ///< The looping effects that sound now.

private:
    void applyVolumes() override;

    std::unique_ptr<Audio> output_;
    std::map<EffectHandle, EffectHandle> outputHandles_;
    std::map<std::string, int> timesPlayed_; ///< By file: as many entries as there are sounds.
    EffectHandle played_ = 0;
};

/// A host with every method. It writes each call down as "name(arguments)".
class RecordingHost : public Host {
public:
    /// Replaces the game's host.
    static RecordingHost& install();

    bool has(const HostMethod&) override { return true; }
    HostValue call(const HostMethod& method, std::span<const HostValue> arguments) override;
    int timesCalled(std::string_view name) const;

    std::map<std::string, HostValue> answers;
    std::vector<std::string> calls;
};

class TemporaryFolder;

/// Whether customers are served in the window: the second window of a department that they ask for, and the till.
bool isCustomersWindow(WINDOW_ID id);

/// One per process. The store works from memory unless a test opens it on a file.
class Harness {
public:
    /// Starts the engine with an empty scene.
    explicit Harness(desktop::PixelSize size = {960, 640}, unsigned seed = 1);
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    virtual ~Harness();

    /// Starts the game as its desktop host does, up to the first step of the loading scene.
    void launch();
    /// Starts the game and goes straight to the hall; with `data`, its files hide the assets of the same name.
    void launchIntoHall(const TemporaryFolder* data = nullptr);
    /// Opens a window of the running game scene, past its loading screen, with its department bought.
    /// A customer's window gets a served customer of that role.
    void openWindow(WINDOW_ID id, int roleId = 0);

    Scene& scene() const { return *Director::instance().runningScene(); }
    /// The game scene's current window; none in other scenes.
    WINDOW_ID window() const;

    virtual void step();
    void wait(float seconds);
    double gameSeconds() const { return static_cast<double>(steps) * kStep; }

    // One finger, at world positions, through the same door as a real one.
    void press(Vec2 world, FingerId finger = 0) { Director::instance().fingerDown(finger, toPixel(world)); }
    void moveFinger(Vec2 world, FingerId finger = 0) { Director::instance().fingerMoved(finger, toPixel(world)); }
    void lift(Vec2 world, FingerId finger = 0) { Director::instance().fingerUp(finger, toPixel(world)); }
    /// Down and up without a step in between.
    void click(Vec2 world);
    void pressBackKey() { Director::instance().keyReleased(Key::Back); }
    /// Whether the engine takes a finger that comes down there.
    static bool takesFingerAt(Vec2 world) { return Director::instance().takesFingerAt(toPixel(world)); }

    /// Whether a line of the log, other than a trace, has this text in it.
    bool logged(std::string_view text) const;

    RecordingAudio* sounds;
    std::vector<std::string> errors;
    std::vector<std::string> notices;
    const desktop::PixelSize size;
    const unsigned seed;

protected:
    /// The host that `launch` gives the game: the desktop's.
    virtual std::unique_ptr<Host> makeHost();

private:
    static Vec2 toPixel(Vec2 world) { return Director::instance().worldToPixels().apply(world); }

    long steps = 0;
    RefPtr<Node> servedCustomer;
};

/// A new, empty folder with a space and a non-ASCII letter in its name, removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    std::filesystem::path write(const std::string& name, const std::string& content) const;
    /// Makes its files hide the assets of the same name. Call it after the game was launched, if it is.
    void overlayAssets() const { files::prependSearchPath(path); }

    std::filesystem::path path;
};

} // namespace game
