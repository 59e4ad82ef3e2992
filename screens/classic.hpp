#pragma once
// The Classic theme button.
#include "core/game_object.hpp"

namespace keno {

class Classic final : public GameObject {
public:
    Classic() { pressable = true; }
    void create() override { step(); }
    void step() override { show_frame(state().theme == 1 ? 1 : 0); }
    void press() override;
};

}  // namespace keno
