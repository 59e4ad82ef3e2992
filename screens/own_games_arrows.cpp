/*
 * Turns the own games list one page back or forward. step hides both arrows when there is a single
 * page, and greys out the one that has reached an end.
 */
#include "screens/own_games_arrows.hpp"

#include "assets/sounds.hpp"
#include "screens/history_view.hpp"
#include "screens/own_games_list.hpp"

namespace keno {

bool OwnGamesArrow::enabled() {
    OwnGamesList* list = own_games_list(game());
    if (!list || !own_games_shown(game())) return false;
    const int next = list->page() + by_;
    // Pages count from 0: with three pages, the forward arrow on page 2 works out 3 and is
    // refused.
    return next >= 0 && next < list->pages();
}

void OwnGamesArrow::step() {
    Keno& g = game();
    OwnGamesList* list = own_games_list(g);
    visible = own_games_shown(g) && list != nullptr && list->pages() > 1;
    show_frame(enabled() ? 0 : 1);
}

void OwnGamesArrow::press() {
    if (!visible || !enabled()) return;  // refused presses stay silent
    play(snd::MenuSelect);
    own_games_list(game())->turn(by_);
}

}  // namespace keno
