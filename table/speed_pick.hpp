#pragma once
// Chooses the draw speed 1, 2, 3 in turn; shows the speed as its frame.
#include "core/game_object.hpp"

namespace keno {

class SpeedPick final : public GameObject {
public:
    SpeedPick() { pressable = true; }
    void create() override { step(); }
    void step() override { show_frame(state().speedpick - 1); }
    bool steady() const override { return true; }
    void press() override;
};

}  // namespace keno
