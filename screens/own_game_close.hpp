#pragma once
// RETURN under the board of an own game: closes it.
#include "core/game_object.hpp"

namespace keno {

class OwnGameClose final : public GameObject {
public:
    OwnGameClose() { pressable = true; }
    void press() override;
};

}  // namespace keno
