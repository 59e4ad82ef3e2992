// The desktop's sound set-up at start-up: the audio device opened (SDL's
// silent dummy driver here, so no device is needed) and every built sound
// file loaded, the effects decoded and the music opened for streaming.
#include <benchmark/benchmark.h>

#include "assets/sounds.hpp"
#include "runtime/sdl/sdl_audio.hpp"

namespace {

void BM_AudioSetUp(benchmark::State& state) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state) {
        rt::sdl::SdlAudio audio(keno::sound_table(), std::string(KENO_ASSETS_DIR) + "/", keno::sound_file);
        if (!audio.open()) state.SkipWithError("no sound");
        benchmark::DoNotOptimize(audio);
    }
}
BENCHMARK(BM_AudioSetUp)->Unit(benchmark::kMillisecond);

}  // namespace
