/*
 * Gives a new spider its random heading and speed.
 */
#include "theme/spider.hpp"

namespace keno {

void Spider::create() {
    set_animation(0.2);
    const double direction = rnd().real(360);
    // The base of 2 keeps it moving: a draw of 1.5 gives 3.5.
    const double speed = 2 + rnd().real(4);
    set_motion(speed, direction);
}

}  // namespace keno
