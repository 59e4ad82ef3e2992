#pragma once
// The music switch; shows frame 1 while the music is off.
#include "core/game_object.hpp"

namespace keno {

class Music final : public GameObject {
public:
    Music() { pressable = true; }
    // The frame follows the state from the first frame drawn: at room start,
    // after the launch has read the save file.
    void create() override { step(); }
    void room_start() override { step(); }
    void step() override { show_frame(state().music == 2 ? 1 : 0); }
    void press() override;
};

}  // namespace keno
