#pragma once
// Raises the bet one coin at a time; its first press after a settled game
// restarts the bet at 1 and frees the board.
#include "core/game_object.hpp"

namespace keno {

class BetOne final : public GameObject {
public:
    BetOne() { pressable = true; }
    void create() override { show_frame(0); }
    // The first frame drawn already shows whether the button is enabled.
    void room_start() override { step(); }
    void step() override;
    bool steady() const override { return true; }
    void press() override;
};

// Frame of both bet buttons: 0 enabled, 1 disabled.
int bet_button_frame(Keno& g);
// The first press of a bet button just after a game: clicks, restarts the
// bet at `bet` and frees the board. False (and nothing done) at other times.
bool restart_bet_after_game(Keno& g, int bet);

}  // namespace keno
