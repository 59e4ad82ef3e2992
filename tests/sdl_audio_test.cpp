// The desktop's sound sink: it loads the built files, streams the music one
// track at a time, pauses it while the window is away, and without a device
// stays silent without a word of its own or of the audio libraries.
#include "runtime/sdl/sdl_audio.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "assets/sounds.hpp"

namespace keno {
namespace {

const std::string kAssets = std::string(KENO_ASSETS_DIR) + "/";

void window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

TEST(SdlAudio, PlaysTheBuiltFilesAndPausesTheMusicWhileTheWindowIsAway) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        rt::sdl::SdlAudio audio(sound_table(), kAssets, sound_file);
        ASSERT_TRUE(audio.open()) << audio.silent() << audio.error();

        audio.play(snd::BackgroundMusic1, true);
        audio.play(snd::Ding, false);
        EXPECT_TRUE(Mix_PlayingMusic());
        window_event(SDL_WINDOWEVENT_MINIMIZED);
        EXPECT_TRUE(Mix_PausedMusic());
        window_event(SDL_WINDOWEVENT_RESTORED);
        EXPECT_FALSE(Mix_PausedMusic());

        // Stopping the other track leaves this one playing; stopping it ends it.
        audio.stop(snd::BackgroundMusic2);
        EXPECT_TRUE(Mix_PlayingMusic());
        audio.play(snd::BackgroundMusic2, true);
        audio.stop(snd::BackgroundMusic1);
        EXPECT_TRUE(Mix_PlayingMusic());
        audio.stop(snd::BackgroundMusic2);
        EXPECT_FALSE(Mix_PlayingMusic());
        audio.stop(snd::Ding);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(SdlAudio, AMissingFileIsNamed) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt::sdl::SdlAudio audio(sound_table(), kAssets + "nowhere/", sound_file);
    EXPECT_FALSE(audio.open());
    EXPECT_NE(audio.error().find("nowhere/sounds/MenuSelect.ogg"), std::string::npos) << audio.error();
}

TEST(SdlAudio, WithoutADeviceItIsSilentAndSaysNothing) {
    // ALSA with an empty configuration has no device at all, on any machine;
    // left to itself it prints its complaints on standard error.
    const std::string conf = testing::TempDir() + "empty-alsa.conf";
    std::ofstream(conf).close();
    setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    SDL_setenv("SDL_AUDIODRIVER", "alsa", 1);

    const std::string log = testing::TempDir() + "sdl-audio-stderr.txt";
    std::fflush(stderr);
    const int saved = dup(2);
    ASSERT_NE(std::freopen(log.c_str(), "w", stderr), nullptr);
    std::string silent;
    bool open = true;
    {
        rt::sdl::SdlAudio audio(sound_table(), kAssets, sound_file);
        open = audio.open();
        silent = audio.silent();
        audio.play(snd::BackgroundMusic1, true);  // nothing to hear, nothing breaks
        audio.play(snd::Ding, false);
        audio.stop(snd::BackgroundMusic1);
    }
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    unsetenv("ALSA_CONFIG_PATH");

    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!SDL_GetAudioDriver(0)) GTEST_SKIP() << "this SDL has no audio drivers";
    EXPECT_FALSE(open);
    EXPECT_FALSE(silent.empty());
    EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace keno
