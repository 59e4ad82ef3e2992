#pragma once
// The rating prompt's NO: closes the prompt.
#include "core/game_object.hpp"

namespace keno {

class NoButton final : public GameObject {
public:
    NoButton() { pressable = true; }
    void press() override;
    void draw() override;
};

}  // namespace keno
