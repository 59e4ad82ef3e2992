#pragma once
// Replaces the marks by as many random spots, one per step (alarm 0 drives
// PickShuffle), and clears what the last game left on the board.
#include "core/game_object.hpp"

namespace keno {

class QuickPick final : public GameObject {
public:
    QuickPick() { pressable = true; }
    void create() override { show_frame(0); }
    // The first frame drawn already shows whether the button is enabled.
    void room_start() override { step(); }
    void step() override;
    bool steady() const override { return true; }
    void press() override;
    void alarm(int index) override;
};

bool quick_pick_disabled(const State& s);
// From a press on QuickPick until its loop has ended. The spots, Erase,
// QuickPick and START ignore presses meanwhile, so that a game always starts
// with numberspicked spots marked and an empty draw record.
bool quick_pick_running(Keno& g);
// One pick of a quick pick; sets same to 1 when the candidate was refused.
void PickShuffle(Keno& g);

}  // namespace keno
