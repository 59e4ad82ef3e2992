/*
 * Leaves the chooser through the shared close, without starting a game.
 */
#include "engine/auto_cancel.hpp"

#include "assets/sounds.hpp"
#include "engine/auto_box.hpp"

namespace keno {

void AutoCancel::press() {
    play(snd::MenuSelect);
    close_auto_box(world());
}

}  // namespace keno
