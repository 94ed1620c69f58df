// The real mixer, playing into a file in place of a sound card.
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SoundCache.h"
#include "tests/support/Testing.h"

#include <set>
#include <thread>

namespace game {
namespace {

struct Mixer {
    Mixer() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    }
    Harness game;
    const TemporaryFolder folder;
    const std::filesystem::path recording = folder.path / "out.raw";
};

TEST(MixerAudio, SoundsUntilItsEffectIsStoppedAndNamesWhatItCannotPlay) {
    const Mixer fixture;
    const auto& [game, folder, recording] = fixture;
    auto mixer = openMixerAudio();
    ASSERT_NE(mixer, nullptr);

    /// Whether the next stretch that the mixer writes has any sound in it.
    const auto isSounding = [&] {
        constexpr std::uintmax_t kStretch = 16384;
        for (const auto start = file_size(recording); file_size(recording) < start + 3 * kStretch;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const std::string all = *files::read(recording);
        return all.find_first_not_of('\0', all.size() - kStretch) != std::string::npos;
    };
    const EffectHandle hum = mixer->playEffect("sound/oven_loop.ogg", true);
    EXPECT_TRUE(isSounding());
    mixer->stopEffect(hum);
    mixer->playMusic("sound/music_hall.ogg", true);
    mixer->setMusicVolume(0);
    EXPECT_FALSE(isSounding());
    mixer->setMusicVolume(1);
    EXPECT_TRUE(isSounding());

    EXPECT_EQ(mixer->playEffect("gone.ogg", false), 0u);
    mixer->playMusic(folder.write("broken.ogg", "no sound"), true);
    EXPECT_TRUE(game.logged("gone.ogg"));
    EXPECT_TRUE(game.logged("broken.ogg"));
}

TEST(MixerAudio, PastItsBudgetTheEffectAskedForLongestAgoGivesWayUnlessItPlays) {
    const Mixer fixture;
    auto mixer = openMixerAudio(); // Effects are decoded for the device that it opens.
    ASSERT_NE(mixer, nullptr);
    const std::array<std::string, 3> files{"sound/oven_loop.ogg", "sound/drink_falls.ogg", "sound/truck_brakes.ogg"};
    std::size_t all = 0;
    {
        EffectCache unbounded(SIZE_MAX);
        for (const std::string& file : files) ASSERT_NE(unbounded.get(file), nullptr);
        all = unbounded.bytes();
    }
    std::set<const Mix_Chunk*> playing;
    EffectCache cache(all - 1, [&](const Mix_Chunk* chunk) { return playing.contains(chunk); });
    const auto& [oven, drink, truck] = files;
    cache.get(oven);
    cache.get(drink);
    cache.get(oven);
    cache.get(truck);
    EXPECT_TRUE(cache.holds(oven) && cache.holds(truck));
    EXPECT_FALSE(cache.holds(drink));
    EXPECT_LE(cache.bytes(), all - 1);

    playing.insert(cache.get(truck));
    cache.get(oven); // The truck is now asked for longest ago, but it plays.
    EXPECT_NE(cache.get(drink), nullptr) << "decoded again";
    EXPECT_TRUE(cache.holds(truck) && cache.holds(drink));
    EXPECT_FALSE(cache.holds(oven));

    EXPECT_EQ(cache.get("sound/gone.ogg"), nullptr);
    EXPECT_TRUE(fixture.game.logged("gone.ogg"));
}

TEST(MixerAudio, WithoutASoundCardSaysSoInOneLineOfItsOwn) {
    EXPECT_EXIT(
        {
            // An ALSA with an empty configuration knows no device, as on a machine without a sound card.
            setenv("SDL_AUDIODRIVER", "alsa", 1);
            setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
            setLogSink({});
            const bool opened = openMixerAudio() != nullptr;
            std::exit(opened ? 1 : 0);
        },
        testing::ExitedWithCode(0), "^No sound device; playing silently\\.\n$");
}

} // namespace
} // namespace game
