// One whole game at the fastest draw speed, headless, from the press on
// START to the end of the settlement; and the memory it leaves behind over
// many games.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "bench/table_game.hpp"
#include "runtime/frame_gate.hpp"
#include "runtime/memory_storage.hpp"

namespace {

using rt::MemoryStorage;

// The table game on a storage in memory.
struct Table {
    MemoryStorage storage;
    bench::TableGame t{storage};
    keno::Keno& game = t.game;
    void play(bool draw = false) { t.play(draw); }
};

void BM_WholeGameAtSpeed3(benchmark::State& state) {
    Table t;
    long long steps = 0;
    for (auto _ : state) {
        const long long before = t.game.steps();
        t.play();
        steps += t.game.steps() - before;
    }
    state.counters["steps_per_game"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeGameAtSpeed3)->Unit(benchmark::kMicrosecond);

// The same with every step's frame recorded, as a window would show it.
void BM_WholeGameAtSpeed3WithFrames(benchmark::State& state) {
    Table t;
    for (auto _ : state) t.play(/*draw=*/true);
}
BENCHMARK(BM_WholeGameAtSpeed3WithFrames)->Unit(benchmark::kMicrosecond);

// Heap in use after 1,000 games and after 10,000: the difference is growth.
void BM_MemoryOver10000Games(benchmark::State& state) {
    for (auto _ : state) {
        Table t;
        for (int i = 0; i < 1000; ++i) t.play();
        const double after_1000 = static_cast<double>(mallinfo2().uordblks);
        for (int i = 0; i < 9000; ++i) t.play();
        const double after_10000 = static_cast<double>(mallinfo2().uordblks);
        state.counters["heap_after_1000_games_KiB"] = after_1000 / 1024;
        state.counters["heap_growth_to_10000_games_KiB"] = (after_10000 - after_1000) / 1024;
        state.counters["live_instances"] = static_cast<double>(t.game.instance_count());
    }
}
BENCHMARK(BM_MemoryOver10000Games)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What the window does every step at the idle table: a step, its frame, and
// the comparison with the frame shown last (most steps show nothing new).
void BM_IdleTableStepWithItsFrame(benchmark::State& state) {
    rt::MemoryStorage storage;
    bench::TableGame t(storage);
    rt::FrameGate gate;
    long changed = 0, steps = 0;
    for (auto _ : state) {
        t.game.step();
        const rt::Frame& f = t.game.frame();
        if (gate.needs_showing(f)) {
            gate.shown(f);
            ++changed;
        }
        ++steps;
    }
    state.counters["commands"] = static_cast<double>(t.game.frame().cmds.size());
    state.counters["changed"] = static_cast<double>(changed) / static_cast<double>(steps);
}
BENCHMARK(BM_IdleTableStepWithItsFrame);

}  // namespace
