/*
 * Sets a ball moving, stops and counts it at the floor, and clears the tube again.
 */
#include "engine/ball.hpp"

#include "engine/false_top.hpp"

namespace keno {

void Bs::create() {
    show_frame(state().n[k_] == 2 ? 1 : 0);
    set_motion(8, 270);
    collide_with(obj::FalseTop);
}

void Bs::collision(rt::Instance&) {
    State& s = state();
    // A ball counts once, however many collisions follow.
    if (s.hitball[k_] != 0) return;
    set_speed(0);
    s.hitball[k_] = 1;
    s.falldown += 1;
}

void reset_tube(Keno& g) {
    g.destroy_all(obj::Bs1, obj::Bs80);
    // A flag left at 1 would keep a new ball of that number from stopping.
    for (int k = 1; k <= 80; ++k) g.s.hitball[k] = 0;
    g.s.falldown = 0;
    if (rt::Instance* floor = g.first(obj::FalseTop)) floor->jump(kFloorX, floor_level(0));
}

}  // namespace keno
