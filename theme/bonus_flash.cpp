/*
 * Tests ispicking afresh on each step; only the value 1 hides the lamp.
 */
#include "theme/bonus_flash.hpp"

namespace keno {

void BonusFlash::step() {
    if (state().ispicking == 1) {
        visible = false;
    } else {
        visible = true;
        set_animation(0.1);
    }
}

}  // namespace keno
