#pragma once
// The game assembled from every layer: its objects, rooms, sprites and sounds,
// for the programs and tests to build a Keno from.
#include "runtime/world.hpp"

namespace keno {

const rt::GameDef& game_def();

}  // namespace keno
