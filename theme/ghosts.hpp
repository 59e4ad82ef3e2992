#pragma once
// The ghost of the Nightmoor table: no behaviour beyond its animation.
#include "core/game_object.hpp"

namespace keno {

class Ghosts final : public GameObject {};

}  // namespace keno
