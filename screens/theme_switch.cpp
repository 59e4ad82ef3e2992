#include "screens/theme_switch.hpp"

#include "assets/sounds.hpp"
#include "screens/controller.hpp"

namespace keno {

void switch_theme(Keno& g, int theme) {
    State& s = g.s;
    if (s.theme == theme) return;  // already selected: not even a click
    g.play(snd::MenuSelect);
    s.theme = theme;
    g.store({Key::theme});
    if (s.music == 1) {
        g.stop(theme == 1 ? snd::BackgroundMusic2 : snd::BackgroundMusic1);
        g.play(theme_track(s), /*loop=*/true);
    }
}

}  // namespace keno
