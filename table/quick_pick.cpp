/*
 * Picks random spots over a chain of alarms. A press clears the board but keeps numberspicked as
 * the target; each alarm then tries one spot through PickShuffle, with shuffleup as the current
 * slot in z.
 */
#include "table/quick_pick.hpp"

#include "assets/sounds.hpp"
#include "table/board.hpp"

namespace keno {

bool quick_pick_disabled(const State& s) {
    return s.bet == 0 || s.numberspicked < 2 || s.ispicking == 1 || s.gameover == 1 || s.shuffleup > 0;
}

bool quick_pick_running(Keno& g) {
    if (g.s.shuffleup > 0) return true;
    const rt::Instance* qp = g.first(obj::QuickPick);
    // Covers the wait between the press and the first alarm, while shuffleup is still 0.
    return qp && qp->alarm_left(0) > 0;
}

void QuickPick::step() { show_frame(quick_pick_disabled(state()) ? 1 : 0); }

void QuickPick::press() {
    State& s = state();
    if (quick_pick_disabled(s) || quick_pick_running(game())) return;
    play(snd::MenuSelect);
    world().destroy_all(obj::Crown);
    world().destroy_all(obj::Egg);
    for (int k = 1; k <= 80; ++k) s.n[k] = 0;
    s.egg1 = 0;
    for (int i = 1; i <= 20; ++i) s.z[i] = 0;
    set_alarm(0, 1);
}

void QuickPick::alarm(int index) {
    if (index != 0) return;
    State& s = state();
    s.shuffleup += 1;
    // With 3 spots, slots 1 to 3 are filled and the alarm that reaches 4 ends the loop.
    if (s.shuffleup == s.numberspicked + 1) {
        s.shuffleup = 0;
        for (int i = 1; i <= 20; ++i) s.z[i] = 0;
        return;
    }
    PickShuffle(game());
    if (s.same == 1) {
        s.same = 0;
        // Gives the slot back, so the next alarm tries another number for it.
        s.shuffleup -= 1;
    }
    set_alarm(0, 1);
}

void PickShuffle(Keno& g) {
    State& s = g.s;
    const int p = g.random().whole(1, 80);
    if (already_drawn(s, p, 10)) {
        s.same = 1;
        return;
    }
    s.z[s.shuffleup] = p;
    s.n[p] = 1;
    place_marker(g, p);
}

}  // namespace keno
