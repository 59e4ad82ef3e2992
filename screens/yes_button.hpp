#pragma once
// The rating prompt's YES: opens the store listing of the running platform and closes the prompt.
#include "core/game_object.hpp"

namespace keno {

class YesButton final : public GameObject {
public:
    YesButton() { pressable = true; }
    void press() override;
    void draw() override;
};

}  // namespace keno
