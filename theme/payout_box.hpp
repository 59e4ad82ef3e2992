#pragma once
// The box behind the pay board; the table's set-up swaps its sprite in the Nightmoor theme.
#include "core/game_object.hpp"

namespace keno {

class PayoutBox final : public GameObject {};

}  // namespace keno
