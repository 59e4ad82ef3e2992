/*
 * Shows and advances the stop-on-win choice, an index into kStopTimes that AutoPlay holds.
 */
#include "engine/auto_stop.hpp"

#include "assets/sounds.hpp"
#include "engine/auto_play.hpp"

namespace keno {

void AutoStop::step() {
    if (const AutoPlay* a = auto_play(game())) show_frame(a->stop_choice);
}

void AutoStop::press() {
    AutoPlay* a = auto_play(game());
    if (a == nullptr) return;
    play(snd::MenuSelect);
    // Index 2 (100 times) wraps to 0 (any win).
    a->stop_choice = (a->stop_choice + 1) % static_cast<int>(AutoPlay::kStopTimes.size());
    show_frame(a->stop_choice);
}

}  // namespace keno
