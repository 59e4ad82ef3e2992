// One whole game at the fastest draw speed with its save file in a folder on
// disk: flushed to disk at every write, as the desktop does, and not, as
// keno-script does in its own throwaway folder.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/keno.hpp"
#include "core/object_ids.hpp"
#include "game/game_def.hpp"
#include "runtime/headless/headless_platform.hpp"
#include "runtime/posix/dir_storage.hpp"

namespace {

void games_on_disk(benchmark::State& state, bool durable) {
    const std::string dir = rt::make_temp_dir("keno-bench-");
    {
        rt::DirectoryStorage storage(dir);
        storage.set_durable(durable);
        rt::HeadlessPlatform platform(0, true);
        keno::Keno game(keno::game_def(), rt::Services{storage, platform, nullptr});
        auto press = [&](rt::ObjectId id) {
            game.press(*game.first_any(id));
            game.step();
        };
        game.random().fix_seed(5);
        game.start();
        press(keno::obj::Play);
        press(keno::obj::Go);
        game.s.speedpick = 3;
        press(keno::obj::BetOne);
        for (int k = 1; k <= 10; ++k) press(keno::obj::normal(k));
        for (auto _ : state) {
            press(keno::obj::StartRoll);
            while (game.s.ispicking == 1) game.step();
        }
    }
    std::filesystem::remove_all(dir);
}

void BM_WholeGameSavedDurably(benchmark::State& state) { games_on_disk(state, true); }
BENCHMARK(BM_WholeGameSavedDurably)->Unit(benchmark::kMicrosecond);

void BM_WholeGameSavedWithoutFlushing(benchmark::State& state) { games_on_disk(state, false); }
BENCHMARK(BM_WholeGameSavedWithoutFlushing)->Unit(benchmark::kMicrosecond);

}  // namespace
