#include "table/erase.hpp"

#include "assets/sounds.hpp"
#include "table/quick_pick.hpp"

namespace keno {
namespace {

bool disabled(Keno& g) {
    const State& s = g.s;
    return s.bet == 0 || s.numberspicked == 0 || s.ispicking == 1 || s.gameover == 1 || quick_pick_running(g);
}

}  // namespace

// The frame and the press share one test, so a button shown disabled also ignores touches.
void Erase::step() { show_frame(disabled(game()) ? 1 : 0); }

void Erase::press() {
    State& s = state();
    if (disabled(game())) return;
    play(snd::MenuSelect);
    world().destroy_all(obj::Crown);
    world().destroy_all(obj::Egg);
    // Count and spots are cleared together to stay in agreement; each Wheel then destroys itself
    // on meeting its spot at 0.
    s.numberspicked = 0;
    for (int k = 1; k <= 80; ++k) s.n[k] = 0;
    s.egg1 = 0;
}

}  // namespace keno
