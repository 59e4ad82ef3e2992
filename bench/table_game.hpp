#pragma once
// A headless game brought to the table with ten spots marked, one coin bet and
// the fastest draw, on the storage it is given: what the game benchmarks play.
#include <benchmark/benchmark.h>

#include "core/keno.hpp"
#include "core/object_ids.hpp"
#include "game/game_def.hpp"
#include "runtime/headless/headless_platform.hpp"

namespace bench {

struct TableGame {
    rt::HeadlessPlatform platform{0, true};
    keno::Keno game;

    explicit TableGame(rt::Storage& storage) : game(keno::game_def(), rt::Services{storage, platform, nullptr}) {
        game.random().fix_seed(5);
        game.start();
        press(keno::obj::Play);
        press(keno::obj::Go);
        game.s.speedpick = 3;
        press(keno::obj::BetOne);
        for (int k = 1; k <= 10; ++k) press(keno::obj::normal(k));
    }

    void press(rt::ObjectId id) {
        game.press(*game.first_any(id));
        game.step();
    }

    // One game from the press on START to the end of its draw.
    void play(bool draw = false) {
        press(keno::obj::StartRoll);
        while (game.s.ispicking == 1) {
            game.step();
            if (draw) benchmark::DoNotOptimize(game.frame().cmds.size());
        }
    }
};

}  // namespace bench
