#pragma once
// The settlement of a game, one step after its twentieth number: pays the
// game by the pay table and the egg multiplier, keeps the book and the draw
// history, and leaves the table ready for the next game.
#include "core/keno.hpp"

namespace keno {

void settle(Keno& g);

}  // namespace keno
