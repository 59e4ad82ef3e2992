#pragma once
// The denomination button: steps the coin through 1, 5, 10, 25, 50 cents.
#include "core/game_object.hpp"

namespace keno {

class De1 final : public GameObject {
public:
    De1() { pressable = true; }
    // The frame follows the state from the first frame drawn: at room start,
    // after the launch has read the save file.
    void create() override { step(); }
    void room_start() override { step(); }
    void step() override;
    void press() override;
};

}  // namespace keno
