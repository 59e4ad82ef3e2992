#pragma once
// The music switch; shows frame 1 while the music is off.
#include "core/game_object.hpp"

namespace keno {

class Music final : public GameObject {
public:
    Music() { pressable = true; }
    void create() override { step(); }
    void step() override { show_frame(state().music == 2 ? 1 : 0); }
    void press() override;
};

}  // namespace keno
