// The table's frames drawn into an output that keeps its pixels (as the
// window's surface does): only the changes, or each whole; and a frame at a
// new scale, as while a window is resized.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "assets/art_provider.hpp"
#include "assets/manifest.hpp"
#include "bench/table_game.hpp"
#include "runtime/frame_gate.hpp"
#include "runtime/letterbox.hpp"
#include "runtime/memory_storage.hpp"
#include "runtime/sdl/sdl_canvas.hpp"
#include "runtime/sdl/sdl_window.hpp"

namespace {

// The game at the table and a renderer drawing its frames offscreen into a
// surface of the given size, the room filling 960x640 of it.
struct Offscreen {
    std::string why;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<rt::sdl::FrameRenderer> canvas;
    rt::MemoryStorage storage;
    bench::TableGame table{storage};
    rt::FrameGate gate;

    explicit Offscreen(int width = 960, int height = 640, int theme = 0) : storage(saved_theme(theme)) {
        if (!rt::sdl::start_offscreen(why)) return;
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            why = SDL_GetError();
            return;
        }
        rt::sdl::show_in(renderer, rt::letterbox(960, 640, width, height));
        canvas = std::make_unique<rt::sdl::FrameRenderer>(renderer, keno::manifest(),
                                                          keno::art_provider(KENO_ASSETS_DIR "/"));
        canvas->render(table.game.frame());
        gate.shown(table.game.frame());
    }
    ~Offscreen() {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    static rt::MemoryStorage saved_theme(int theme) {
        rt::MemoryStorage s;
        if (theme) s.file() = "[prefs]\nfirstlaunch=20\ntheme=" + std::to_string(theme) + "\n";
        return s;
    }

    bool ready(benchmark::State& state) {
        if (canvas) return true;
        state.SkipWithError(why.c_str());
        return false;
    }
    // Steps, untimed, until the frame differs from the one drawn last.
    void next_change(benchmark::State& state) {
        state.PauseTiming();
        do table.game.step();
        while (!gate.needs_showing(table.game.frame()));
        gate.shown(table.game.frame());
        state.ResumeTiming();
    }
    void draw(bool changes_only) {
        canvas->render(table.game.frame(), changes_only ? rt::Redraw::Changes : rt::Redraw::Whole);
        SDL_RenderFlush(renderer);
    }
};

// The frames of games in play (START pressed, the draw at its fastest, and
// again) drawn as the window draws them: each frame that changed.
void BM_DrawnGameFrames(benchmark::State& state) {
    Offscreen o;
    if (!o.ready(state)) return;
    o.table.game.s.credit = 1e6;
    o.table.game.s.credits = 1e8;
    for (auto _ : state) {
        if (o.table.game.s.ispicking == 0) {
            state.PauseTiming();
            o.table.press(keno::obj::StartRoll);
            state.ResumeTiming();
        }
        o.next_change(state);
        o.draw(state.range(0) != 0);
    }
}
BENCHMARK(BM_DrawnGameFrames)->ArgName("changes_only")->Arg(1)->Arg(0);

// A window being resized: every frame at another scale, between rasters,
// so that each draws the table's pictures at a scale they were not made for.
void BM_TableFrameAtANewScale(benchmark::State& state) {
    Offscreen o(1400, 940);
    if (!o.ready(state)) return;
    int width = 1100;
    for (auto _ : state) {
        width = width >= 1400 ? 1100 : width + 20;
        rt::sdl::show_in(o.renderer, rt::letterbox(960, 640, width, width * 2 / 3));
        o.draw(false);
    }
}
BENCHMARK(BM_TableFrameAtANewScale)->Unit(benchmark::kMillisecond);

// The idle table's changed frames (its BONUS flash, its START pulse).
void idle_table(benchmark::State& state, bool changes_only) {
    Offscreen o;
    if (!o.ready(state)) return;
    long long pixels = 0, frames = 0;
    for (auto _ : state) {
        o.next_change(state);
        o.draw(changes_only);
        for (const SDL_Rect& r : o.canvas->changed()) pixels += static_cast<long long>(r.w) * r.h;
        ++frames;
    }
    state.counters["pixels"] = frames ? static_cast<double>(pixels) / static_cast<double>(frames) : 0;
}

void BM_IdleTableFrameChangesOnly(benchmark::State& state) { idle_table(state, true); }
void BM_IdleTableFrameWhole(benchmark::State& state) { idle_table(state, false); }
BENCHMARK(BM_IdleTableFrameChangesOnly);
BENCHMARK(BM_IdleTableFrameWhole);

// A second of the idle table as the window spends it, in a theme (1 Classic,
// 2 Nightmoor) at 2560x1440: every step, and each frame that changed drawn
// in part. Counted: the frames drawn and the pixels drawn again in it.
void BM_IdleTableSecond(benchmark::State& state) {
    Offscreen o(2560, 1440, static_cast<int>(state.range(0)));
    if (!o.ready(state)) return;
    const int steps = o.table.game.steps_per_second();
    long long pixels = 0, frames = 0, seconds = 0;
    for (auto _ : state) {
        for (int i = 0; i < steps; ++i) {
            o.table.game.step();
            if (!o.gate.needs_showing(o.table.game.frame())) continue;
            o.gate.shown(o.table.game.frame());
            o.draw(true);
            for (const SDL_Rect& r : o.canvas->changed()) pixels += static_cast<long long>(r.w) * r.h;
            ++frames;
        }
        ++seconds;
    }
    state.counters["frames"] = seconds ? static_cast<double>(frames) / static_cast<double>(seconds) : 0;
    state.counters["pixels"] = seconds ? static_cast<double>(pixels) / static_cast<double>(seconds) : 0;
}
BENCHMARK(BM_IdleTableSecond)->ArgName("theme")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
