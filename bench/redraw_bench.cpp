// Drawing the idle table's changed frames into an output that keeps its
// pixels (as the window's surface does): only the changes, or each whole.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "assets/art_provider.hpp"
#include "assets/manifest.hpp"
#include "bench/table_game.hpp"
#include "runtime/frame_gate.hpp"
#include "runtime/letterbox.hpp"
#include "runtime/sdl/sdl_canvas.hpp"
#include "runtime/sdl/sdl_window.hpp"
#include "tests/memory_storage.hpp"

namespace {

// The frames of games in play (START pressed, the draw at its fastest, and
// again) drawn as the window draws them: each frame that changed.
void BM_DrawnGameFrames(benchmark::State& state) {
    std::string why;
    if (!rt::sdl::start_offscreen(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const bool changes_only = state.range(0) != 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    rt::sdl::show_in(renderer, rt::letterbox(960, 640, 960, 640));
    rt::sdl::FrameRenderer canvas(renderer, keno::manifest(), keno::art_provider(KENO_ASSETS_DIR "/"));
    rt::MemoryStorage storage;
    bench::TableGame t(storage);
    t.game.s.credit = 1e6;
    t.game.s.credits = 1e8;
    rt::FrameGate gate;
    for (auto _ : state) {
        state.PauseTiming();
        if (t.game.s.ispicking == 0) t.press(keno::obj::StartRoll);
        do t.game.step();
        while (!gate.needs_showing(t.game.frame()));
        gate.shown(t.game.frame());
        state.ResumeTiming();
        canvas.render(t.game.frame(), changes_only);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawnGameFrames)->ArgName("changes_only")->Arg(1)->Arg(0);

void redraw(benchmark::State& state, bool changes_only) {
    std::string why;
    if (!rt::sdl::start_offscreen(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    rt::sdl::show_in(renderer, rt::letterbox(960, 640, 960, 640));
    rt::sdl::FrameRenderer canvas(renderer, keno::manifest(), keno::art_provider(KENO_ASSETS_DIR "/"));
    rt::MemoryStorage storage;
    bench::TableGame t(storage);
    rt::FrameGate gate;
    canvas.render(t.game.frame());
    gate.shown(t.game.frame());
    long long pixels = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        do t.game.step();
        while (!gate.needs_showing(t.game.frame()));
        gate.shown(t.game.frame());
        state.ResumeTiming();
        canvas.render(t.game.frame(), changes_only);
        SDL_RenderFlush(renderer);
        for (const SDL_Rect& r : canvas.changed()) pixels += static_cast<long long>(r.w) * r.h;
        ++frames;
    }
    state.counters["pixels"] = frames ? static_cast<double>(pixels) / static_cast<double>(frames) : 0;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A window being resized: every frame at another scale, between rasters,
// so that each loads, resamples and draws the table's pictures anew.
void BM_TableFrameAtANewScale(benchmark::State& state) {
    std::string why;
    if (!rt::sdl::start_offscreen(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1400, 940, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    rt::sdl::FrameRenderer canvas(renderer, keno::manifest(), keno::art_provider(KENO_ASSETS_DIR "/"));
    rt::MemoryStorage storage;
    bench::TableGame t(storage);
    int width = 1100;
    for (auto _ : state) {
        width = width >= 1400 ? 1100 : width + 20;
        rt::sdl::show_in(renderer, rt::letterbox(960, 640, width, width * 2 / 3));
        canvas.render(t.game.frame());
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_TableFrameAtANewScale)->Unit(benchmark::kMillisecond);

void BM_IdleTableFrameChangesOnly(benchmark::State& state) { redraw(state, true); }
void BM_IdleTableFrameWhole(benchmark::State& state) { redraw(state, false); }
BENCHMARK(BM_IdleTableFrameChangesOnly);
BENCHMARK(BM_IdleTableFrameWhole);

}  // namespace
