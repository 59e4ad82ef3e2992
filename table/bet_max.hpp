#pragma once
// Sets the bet to ten coins; its first press after a settled game also frees
// the board.
#include "core/game_object.hpp"

namespace keno {

class BetMax final : public GameObject {
public:
    BetMax() { pressable = true; }
    void create() override { show_frame(0); }
    // The first frame drawn already shows whether the button is enabled.
    void room_start() override { step(); }
    void step() override;
    bool steady() const override { return true; }
    void press() override;
};

}  // namespace keno
