/*
 * Switches the theme on a press, saves the choice and swaps the music if it is on.
 */
#include "screens/theme_buttons.hpp"

#include "assets/sounds.hpp"
#include "core/theme.hpp"
#include "screens/controller.hpp"

namespace keno {

void ThemeButton::press() {
    Keno& g = game();
    State& s = g.s;
    if (s.theme == theme_) return;  // already selected: not even a click
    g.play(snd::MenuSelect);
    // Taken before s.theme changes, since theme_track works from the state.
    const rt::SoundId old_track = theme_track(s);
    s.theme = theme_;
    g.store({Key::theme});
    if (s.music == 1) {
        g.stop(old_track);
        g.play(theme_track(s), /*loop=*/true);
    }
}

}  // namespace keno
