// One whole game at the fastest draw speed with its save file in a folder on
// disk: flushed to disk at every write, as the desktop does, and not, as
// keno-script does in its own throwaway folder.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/table_game.hpp"
#include "runtime/posix/dir_storage.hpp"

namespace {

void games_on_disk(benchmark::State& state, bool durable) {
    const std::string dir = rt::make_temp_dir("keno-bench-");
    {
        rt::DirectoryStorage storage(dir);
        storage.set_durable(durable);
        bench::TableGame t(storage);
        for (auto _ : state) {
            t.play();
        }
    }
    std::filesystem::remove_all(dir);
}

void BM_WholeGameSavedDurably(benchmark::State& state) { games_on_disk(state, true); }
BENCHMARK(BM_WholeGameSavedDurably)->Unit(benchmark::kMicrosecond);

void BM_WholeGameSavedWithoutFlushing(benchmark::State& state) { games_on_disk(state, false); }
BENCHMARK(BM_WholeGameSavedWithoutFlushing)->Unit(benchmark::kMicrosecond);

}  // namespace
