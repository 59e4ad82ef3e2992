#include "table/normal.hpp"

#include "assets/sounds.hpp"
#include "table/board.hpp"
#include "table/quick_pick.hpp"

namespace keno {

void Normal::step() { show_frame(state().n[k_]); }

void Normal::press() {
    State& s = state();
    if (s.bet == 0 || s.gameover == 1 || s.ispicking == 1 || quick_pick_running(game())) return;
    play(snd::MenuSelect);
    int& spot = s.n[k_];
    // A hit (2) is still a marked spot, so a touch unmarks it as well.
    if (spot == 1 || spot == 2) {
        spot = 0;  // the marker goes at the next overlap check
        s.numberspicked -= 1;
    } else if (s.numberspicked < 10) {
        // Spot, count and marker change together; with ten marked, a touch on a free spot only
        // clicks.
        spot = 1;
        s.numberspicked += 1;
        place_marker(game(), k_);
    }
}

}  // namespace keno
