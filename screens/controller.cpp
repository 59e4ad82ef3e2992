/*
 * Brings the loaded state into a usable condition at launch, then handles the title room's music,
 * quit key and notice. The save is loaded first, because the journal, the preference check and the
 * launch counter work on the state it fills. The music starter reads the same state later, at room
 * start, when the music and theme codes have been checked.
 */
#include "screens/controller.hpp"

#include <iterator>
#include <span>
#include <string>

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/config.hpp"
#include "core/money.hpp"
#include "core/theme.hpp"

namespace keno {
namespace {

bool one_or_two(int v) { return v == 1 || v == 2; }
bool speed_code(int v) { return v >= 1 && v <= 3; }

}  // namespace

rt::SoundId theme_track(const State& s) { return theme_of(s).music; }

void normalise_preferences(Keno& game) {
    State& s = game.s;
    struct Pref {
        Key key;
        bool (*valid)(int);
    };
    constexpr Pref prefs[] = {
        {Key::denom, coin_known},     {Key::music, one_or_two},       {Key::theme, valid_theme},
        {Key::speedpick, speed_code}, {Key::showcredits, one_or_two},
    };
    // Every key that was out of its set is written back, in one write.
    Key changed[std::size(prefs)];
    std::size_t n = 0;
    for (const Pref& p : prefs) {
        int& value = *key_info(p.key).field(s).whole;
        if (!p.valid(value)) {
            value = 1;
            changed[n++] = p.key;
        }
    }
    // The array has one slot per table row, so n cannot pass its end, and the span hands over just
    // the n slots filled.
    if (n > 0) game.save.store(s, std::span<const Key>(changed, n));
}

void start_music_if_silent(Keno& game) {
    // Looks for the tracks of all themes, so one left playing by another theme is not overlaid
    // with a second.
    for (const Theme& t : themes())
        if (game.playing(t.music)) return;
    if (game.s.music == 1) game.play(theme_track(game.s), /*loop=*/true);
}

void Controller::game_start() {
    Keno& g = game();
    State& s = g.s;
    g.save.load(s);
    g.journal.finish(s);
    normalise_preferences(g);
    s.bet = s.paid = s.hit = s.gameover = s.tempsound = s.marked = 0;
    rnd().seed_from_clock();
    if (s.firstlaunch > 0) {
        s.firstlaunch += 1;
        store({Key::firstlaunch});
        // A stored 4 becomes 5 here and sets the alarm; at the next launch it becomes 6 and does
        // not.
        if (s.firstlaunch == 5) set_alarm(0, world().seconds(0.5));
    }
}

void Controller::room_start() { start_music_if_silent(game()); }

void Controller::step() {
    if (world().back_pressed()) world().quit();
}

void Controller::alarm(int index) {
    if (index == 0) world().create(obj::MessageBox2, 660, 180);
}

void Controller::draw() {
    world().draw_text(20, 608, font::Body, colour::kText, rt::Align::Left, std::string(words(W::ownership_notice)));
}

}  // namespace keno
