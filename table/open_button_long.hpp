#pragma once
// Switches the CREDIT figure between coins and dollars.
#include "core/game_object.hpp"

namespace keno {

class OpenButtonLong final : public GameObject {
public:
    OpenButtonLong() { pressable = true; }
    void create() override { show_frame(0); }
    void press() override;
};

}  // namespace keno
