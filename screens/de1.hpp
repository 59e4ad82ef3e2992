#pragma once
// The denomination button: steps the coin through 1, 5, 10, 25, 50 cents.
#include "core/game_object.hpp"

namespace keno {

class De1 final : public GameObject {
public:
    De1() { pressable = true; }
    void create() override { step(); }
    void step() override;
    void press() override;
};

}  // namespace keno
