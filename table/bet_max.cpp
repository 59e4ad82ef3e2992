#include "table/bet_max.hpp"

#include "assets/sounds.hpp"
#include "table/bet_one.hpp"

namespace keno {

void BetMax::step() { show_frame(bet_button_frame(game())); }

void BetMax::press() {
    State& s = state();
    // Tested before the bet: after a game played at 10, the next line would return and leave the
    // board unfreed.
    if (restart_bet_after_game(game(), 10)) return;
    if (s.ispicking == 1 || s.bet == 10) return;
    play(snd::MenuSelect);
    s.bet = 10;
}

}  // namespace keno
