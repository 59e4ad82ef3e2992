#include "table/wheel.hpp"

namespace keno {

void Wheel::create() {
    show_frame(0);
    // The overlap with a cell drives the marker: the cell's number selects the spot whose state it
    // follows.
    collide_with(obj::Normal1, obj::Normal80);
}

void Wheel::collision(rt::Instance& cell) {
    const int spot = state().n[cell.number()];
    if (spot == 0) {
        destroy();
    } else if (spot == 2) {
        // Set only once, not again at each overlap.
        if (animation() == 0) set_animation(1);
    } else {
        show_frame(0);
    }
}

}  // namespace keno
