// The real mixer, playing into a file in place of a sound card.
#include "engine/audio/MixerAudio.h"
#include "tests/support/Testing.h"

#include <thread>

namespace game {
namespace {

TEST(MixerAudio, SoundsUntilItsEffectIsStoppedAndNamesWhatItCannotPlay) {
    Harness game;
    const TemporaryFolder folder;
    const auto recording = folder.path / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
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

} // namespace
} // namespace game
