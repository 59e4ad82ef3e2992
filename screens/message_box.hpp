#pragma once
// The welcome box of the first visit to the statistics screen; a touch on it
// removes it.
#include "core/game_object.hpp"

namespace keno {

class MessageBox final : public GameObject {
public:
    MessageBox() { pressable = true; }
    void press() override { destroy(); }
    void draw() override;
};

}  // namespace keno
