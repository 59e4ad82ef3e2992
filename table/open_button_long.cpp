#include "table/open_button_long.hpp"

#include "assets/sounds.hpp"

namespace keno {

void OpenButtonLong::press() {
    State& s = state();
    if (s.ispicking == 1) return;
    play(snd::MenuSelect);
    s.showcredits += 1;
    // Wraps past 2, so the value alternates between 1 and 2 before it is stored.
    if (s.showcredits > 2) s.showcredits = 1;
    store({Key::showcredits});
}

}  // namespace keno
