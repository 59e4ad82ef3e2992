/*
 * Handles presses on the title screen's buttons: a changed coin, music switch or theme goes into
 * the shared state and is stored at once, and the frames are drawn from that state.
 */
#include "screens/title_buttons.hpp"

#include <iterator>

#include "assets/art_words.hpp"
#include "assets/sounds.hpp"
#include "core/config.hpp"
#include "core/money.hpp"
#include "core/theme.hpp"
#include "screens/controller.hpp"

namespace keno {

void De1::step() {
    for (std::size_t i = 0; i < std::size(kCoins); ++i)
        if (state().denom == kCoins[i]) show_frame(static_cast<int>(i));
}

void De1::draw() { draw_with_word(world(), game().lang, sprite(), frame(), x, y); }

void De1::press() {
    State& s = state();
    play(snd::MenuSelect);
    for (std::size_t i = 0; i < std::size(kCoins); ++i) {
        if (s.denom == kCoins[i]) {
            s.denom = kCoins[(i + 1) % std::size(kCoins)];
            store({Key::denom});
            // Without this return the loop would meet the new coin at the next index and step it
            // again.
            return;
        }
    }
}

void Music::press() {
    State& s = state();
    play(snd::MenuSelect);
    if (s.music == 1) {
        s.music = 2;
        // Stops the tracks of all themes, whichever is selected.
        for (const Theme& t : themes()) stop(t.music);
    } else {
        s.music = 1;
        play(theme_track(s), /*loop=*/true);
    }
    store({Key::music});
}

void ThemeButton::press() {
    Keno& g = game();
    State& s = g.s;
    if (s.theme == theme_) return;  // already selected: not even a click
    g.play(snd::MenuSelect);
    // Taken before the theme changes, since theme_track reads the state and would afterwards name
    // the new track.
    const rt::SoundId old_track = theme_track(s);
    s.theme = theme_;
    g.store({Key::theme});
    if (s.music == 1) {
        g.stop(old_track);
        g.play(theme_track(s), /*loop=*/true);
    }
}

void Website::press() {
    play(snd::MenuSelect);
    world().open_url(config::kWebsite);
}

}  // namespace keno
