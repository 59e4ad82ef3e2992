#include "table/bet_max.hpp"

#include "assets/sounds.hpp"
#include "table/bet_one.hpp"
#include "table/board.hpp"

namespace keno {

void BetMax::step() { show_frame(bet_button_frame(game())); }

void BetMax::press() {
    State& s = state();
    if (just_after_game(game())) {
        play(snd::MenuSelect);
        s.bet = 10;
        s.runthru = 1;
        s.gameover = 0;
        return;
    }
    if (s.ispicking == 1 || s.bet == 10) return;
    play(snd::MenuSelect);
    s.bet = 10;
}

}  // namespace keno
