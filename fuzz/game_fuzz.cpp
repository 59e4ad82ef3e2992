// A whole launch from any save file: start-up, the rating prompt if it comes,
// the statistics screen, one game on the table and back to the title. Nothing
// may crash, every figure stays finite, the marks stay counted, and what the
// game holds is what a fresh read of the file it left gives.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/keno.hpp"
#include "core/object_ids.hpp"
#include "core/save.hpp"
#include "fuzz/check.hpp"
#include "game/game_def.hpp"
#include "runtime/headless/headless_platform.hpp"
#include "runtime/memory_storage.hpp"

namespace {

using namespace keno;

void press(Keno& g, rt::ObjectId id) {
    if (rt::Instance* in = g.first(id)) g.press(*in);
    g.step();
}

void check_marks(const State& s) {
    int marked = 0;
    for (int k = 1; k <= 80; ++k) marked += (s.n[k] == 1 || s.n[k] == 2) ? 1 : 0;
    FUZZ_CHECK(marked == s.numberspicked);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::MemoryStorage files;
    files.files["savedata.ini"] = std::string(reinterpret_cast<const char*>(data), size);
    rt::HeadlessPlatform platform(0, /*quiet=*/true);
    Keno g(game_def(), rt::Services{files, platform, nullptr});
    g.random().fix_seed(size);
    g.start();
    for (int i = 0; i < 31; ++i) g.step();  // the rating prompt comes half a second after start
    if (g.count(obj::MessageBox2) > 0) press(g, obj::NoButton);
    press(g, obj::Play);
    press(g, obj::Go);
    for (int i = 0; i < 2 && g.s.speedpick != 3; ++i) press(g, obj::SpeedPick);  // a shorter draw
    press(g, obj::BetOne);
    for (int k : {7, 23, 41, 64}) press(g, obj::normal(k));
    check_marks(g.s);
    press(g, obj::StartRoll);
    for (int i = 0; i < 4000 && g.s.ispicking == 1; ++i) g.step();
    FUZZ_CHECK(g.s.ispicking == 0);
    check_marks(g.s);
    press(g, obj::QuickPick);
    for (int i = 0; i < 12; ++i) g.step();
    check_marks(g.s);
    g.back();
    g.step();

    State& s = g.s;
    for (const SaveKey& k : keys()) FUZZ_CHECK(std::isfinite(k.value(s)));
    FUZZ_CHECK(std::isfinite(s.credits));
    (void)g.frame();

    // The file it leaves reads back as what it holds.
    if (!g.save.last_write_failed()) {
        rt::HeadlessPlatform quiet(0, true);
        SaveFile again(files, quiet);
        State t;
        again.load(t);
        for (const SaveKey& k : keys()) FUZZ_CHECK(k.value(t) == k.value(s));
    }
    return 0;
}
