#pragma once
// Removes every mark, with the last game's eggs, result marker and bonus.
#include "core/game_object.hpp"

namespace keno {

class Erase final : public GameObject {
public:
    Erase() { pressable = true; }
    void create() override { show_frame(0); }
    // The first frame drawn already shows whether the button is enabled.
    void room_start() override { step(); }
    void step() override;
    bool steady() const override { return true; }
    void press() override;
};

}  // namespace keno
