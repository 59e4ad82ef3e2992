#pragma once
// GO in the autoplay chooser: closes it and starts the autoplay.
#include "core/game_object.hpp"

namespace keno {

class AutoGo final : public GameObject {
public:
    AutoGo() { pressable = true; }
    void create() override { show_frame(0); }
    void press() override;
};

}  // namespace keno
