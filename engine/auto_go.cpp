/*
 * Closes the chooser, which wakes the table, before begin() tests whether a game can start.
 */
#include "engine/auto_go.hpp"

#include "assets/sounds.hpp"
#include "engine/auto_box.hpp"
#include "engine/auto_play.hpp"

namespace keno {

void AutoGo::press() {
    Keno& g = game();
    play(snd::MenuSelect);
    close_auto_box(g);
    if (AutoPlay* a = auto_play(g)) a->begin();
}

}  // namespace keno
