#pragma once
// START: checks that a game may start, clears the previous one, takes the
// stake and runs the game as a chain of alarms: the clean-up, the egg
// placement, the draw, the cameo creature and the settlement.
#include "core/game_object.hpp"

namespace keno {

class StartRoll final : public GameObject {
public:
    // The alarms of a game, under the numbers they have always had.
    enum Alarm : int { kDraw = 0, kSettle = 1, kPlaceEggs = 8, kCleanUp = 9, kCameo = 10 };

    StartRoll() { pressable = true; }
    void create() override { show_frame(0); }
    void step() override;
    bool steady() const override { return true; }
    // Held, START shows its unlit look (sStartRollHeld); live, its frames.
    void draw() override;
    void press() override;
    void alarm(int index) override;
};

bool start_refused(Keno& g);
// The pause between drawn numbers, in steps, for a draw speed.
int draw_interval(const rt::World& e, int speedpick);
// Draws one number; sets same to 1 when it was drawn before in this game.
void PickBalls(Keno& g);

}  // namespace keno
