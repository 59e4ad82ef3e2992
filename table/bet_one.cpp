#include "table/bet_one.hpp"

#include "assets/sounds.hpp"
#include "table/board.hpp"

namespace keno {

int bet_button_frame(Keno& g) {
    // Enabled even at a bet of 10, because this press restarts the bet.
    if (just_after_game(g)) return 0;
    return (g.s.ispicking == 1 || g.s.bet == 10) ? 1 : 0;
}

bool restart_bet_after_game(Keno& g, int bet) {
    if (!just_after_game(g)) return false;
    g.play(snd::MenuSelect);
    g.s.bet = bet;
    // Makes just_after_game false, so the next press is an ordinary one.
    g.s.runthru = 1;
    g.s.gameover = 0;
    return true;
}

void BetOne::step() { show_frame(bet_button_frame(game())); }

void BetOne::press() {
    State& s = state();
    // Returns at once, or the same press would raise the restarted bet to 2.
    if (restart_bet_after_game(game(), 1)) return;
    if (s.ispicking == 1 || s.bet == 10) return;
    play(snd::MenuSelect);
    s.bet += 1;
}

}  // namespace keno
