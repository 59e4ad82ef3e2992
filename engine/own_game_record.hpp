#pragma once
// Keeps the game just settled among the player's own games.
#include "core/keno.hpp"

namespace keno {

// Called by the settlement while the draw record still holds the draw.
void record_own_game(Keno& g);

}  // namespace keno
