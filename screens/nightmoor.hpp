/*
 * Selects theme 2 on a press and shows frame 1 while that theme is current, checked again in step.
 */
#pragma once
// The Nightmoor theme button.
#include "core/game_object.hpp"

namespace keno {

class Nightmoor final : public GameObject {
public:
    Nightmoor() { pressable = true; }
    void create() override { step(); }
    void step() override { show_frame(state().theme == 2 ? 1 : 0); }
    void press() override;
};

}  // namespace keno
