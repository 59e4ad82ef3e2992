/*
 * Toggles the music setting between 1 (on) and 2 (off), changes the sound at once and then stores
 * the setting.
 */
#include "screens/music.hpp"

#include "assets/sounds.hpp"
#include "screens/controller.hpp"

namespace keno {

void Music::press() {
    State& s = state();
    play(snd::MenuSelect);
    if (s.music == 1) {
        s.music = 2;
        // Both tracks are stopped, so the current theme need not be looked up.
        stop(snd::BackgroundMusic1);
        stop(snd::BackgroundMusic2);
    } else {
        s.music = 1;
        play(theme_track(s), /*loop=*/true);
    }
    store({Key::music});
}

}  // namespace keno
