#pragma once
// CANCEL in the autoplay chooser: only closes it.
#include "core/game_object.hpp"

namespace keno {

class AutoCancel final : public GameObject {
public:
    AutoCancel() { pressable = true; }
    void press() override;
};

}  // namespace keno
