#pragma once
// The Classic theme button.
#include "core/game_object.hpp"

namespace keno {

class Classic final : public GameObject {
public:
    Classic() { pressable = true; }
    // The frame follows the state from the first frame drawn: at room start,
    // after the launch has read the save file.
    void create() override { step(); }
    void room_start() override { step(); }
    void step() override { show_frame(state().theme == 1 ? 1 : 0); }
    void press() override;
};

}  // namespace keno
