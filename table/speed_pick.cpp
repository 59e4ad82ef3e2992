#include "table/speed_pick.hpp"

#include "assets/sounds.hpp"

namespace keno {

void SpeedPick::press() {
    State& s = state();
    if (s.ispicking == 1) return;
    play(snd::MenuSelect);
    s.speedpick += 1;
    // Wraps 3 to 1, keeping the frame, speedpick - 1, within 0 to 2.
    if (s.speedpick > 3) s.speedpick = 1;
    store({Key::speedpick});
}

}  // namespace keno
