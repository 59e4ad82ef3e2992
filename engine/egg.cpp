/*
 * Cracks an egg when a drawn, unmarked cell (n is 3) touches it; the e flag keeps later contacts
 * from cracking it again. PickEggs makes one random try per call and leaves the retry to its
 * caller, which reads same.
 */
#include "engine/egg.hpp"

#include "assets/sounds.hpp"
#include "core/pay_table.hpp"
#include "table/board.hpp"

namespace keno {

void Egg::create() {
    show_frame(0);
    collide_with(obj::Normal1, obj::Normal80);
}

void Egg::collision(rt::Instance& cell) {
    State& s = state();
    const int k = cell.number();
    if (s.e[k] == 0 && s.n[k] == 3) {
        play(snd::EggCrack);
        set_animation(0.2);
        s.e[k] = 1;
        s.egg1 = next_egg_multiplier(s.egg1);
    }
}

void Egg::draw() {
    const int f = frame();
    world().draw_sprite(sprite(), animation() > 0 && f == 0 ? 1 : f, x, y);
}

void PickEggs(Keno& g) {
    State& s = g.s;
    const int p = g.random().whole(1, 80);
    // Refuses marked spots and those of eggs one and two; the third egg needs no record, as none
    // follows it.
    if (s.n[p] == 1 || p == s.e1 || p == s.e2) {
        s.same = 1;
        return;
    }
    if (s.eggs == 1) s.e1 = p;
    if (s.eggs == 2) s.e2 = p;
    g.create(obj::Egg, egg_x(p), cell_y(p));
}

}  // namespace keno
