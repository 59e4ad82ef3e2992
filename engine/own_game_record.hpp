#pragma once
// Keeps the game just settled among the player's own games.
#include <optional>

#include "core/keno.hpp"

namespace keno {

// The game just settled as an own game, for the settlement to keep; nothing
// when it is not whole. Called while the draw record still holds the draw.
std::optional<OwnGame> own_game_on_table(Keno& g);

}  // namespace keno
