/*
 * On a back press, zeroes four figures in the shared state, then asks the world for the title
 * room.
 */
#include "core/game_object.hpp"

namespace keno {

void clear_table_figures(State& s) {
    s.hit = 0;
    s.bet = 0;
    s.paid = 0;
    s.gameover = 0;
}

void ScreenController::step() {
    if (world().back_pressed()) {
        clear_table_figures(state());
        world().goto_room(room::GameStart);
    }
}

}  // namespace keno
