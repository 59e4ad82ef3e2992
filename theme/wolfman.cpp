/*
 * Tests the roar only as a pass ends, so silence never cuts a pass short.
 */
#include "theme/wolfman.hpp"

#include "assets/sounds.hpp"

namespace keno {

void Wolfman::animation_end() {
    if (!playing(snd::WolfRoar)) destroy();
}

}  // namespace keno
