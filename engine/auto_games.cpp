/*
 * Shows and advances the number-of-games choice, which AutoPlay holds, so it outlasts this button.
 */
#include "engine/auto_games.hpp"

#include "assets/sounds.hpp"
#include "engine/auto_play.hpp"

namespace keno {

void AutoGames::step() {
    if (const AutoPlay* a = auto_play(game())) show_frame(a->games_choice);
}

void AutoGames::press() {
    AutoPlay* a = auto_play(game());
    if (a == nullptr) return;
    play(snd::MenuSelect);
    // After index 4 (100 games) the choice wraps to 0 (5 games).
    a->games_choice = (a->games_choice + 1) % static_cast<int>(AutoPlay::kGames.size());
    show_frame(a->games_choice);
}

}  // namespace keno
