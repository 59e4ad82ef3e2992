#pragma once
// What both theme buttons do: switch the theme and, with music on, its track.
#include "core/keno.hpp"

namespace keno {

void switch_theme(Keno& g, int theme);

}  // namespace keno
