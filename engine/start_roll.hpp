#pragma once
// START: checks that a game may start, clears the previous one, takes the
// stake and runs the game as a chain of alarms: 9 clean-up, 8 egg placement,
// 0 the draw, 10 the cameo creature, 1 the settlement.
#include "core/game_object.hpp"

namespace keno {

class StartRoll final : public GameObject {
public:
    StartRoll() { pressable = true; }
    void create() override { show_frame(0); }
    void step() override;
    void press() override;
    void alarm(int index) override;
};

bool start_refused(Keno& g);
// The pause between drawn numbers, in steps, for a draw speed.
int draw_interval(const rt::World& e, int speedpick);
// Draws one number; sets same to 1 when it was drawn before in this game.
void PickBalls(Keno& g);
// Pays the game by the pay table and the egg multiplier and keeps the book.
void settle(Keno& g);

}  // namespace keno
