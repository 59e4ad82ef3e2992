/*
 * Clicks, clears the table's figures where asked, and only then changes the room.
 */
#include "screens/nav_buttons.hpp"

#include "assets/sounds.hpp"

namespace keno {

void NavButton::create() {
    // Play and Go pass 0.05 and are animated; a button given 0 stays on frame 0.
    if (anim_ > 0)
        set_animation(anim_);
    else
        show_frame(0);
}

void NavButton::press() {
    play(snd::MenuSelect);
    if (clears_) clear_table_figures(state());
    world().goto_room(to_);
}

}  // namespace keno
