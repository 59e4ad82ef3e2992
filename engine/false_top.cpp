/*
 * Sets the floor's height from falldown, at even counts from 2 to 18 only.
 */
#include "engine/false_top.hpp"

namespace keno {

void FalseTop::step() {
    const int f = state().falldown;
    if (f >= 2 && f <= 18 && f % 2 == 0) jump(kFloorX, floor_level(f));
}

}  // namespace keno
