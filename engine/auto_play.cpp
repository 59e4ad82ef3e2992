/*
 * Runs a series of games by pressing START and watching s.ispicking. begin() fills left_, which
 * alone decides running(); step() then moves from Next to Pressed to Playing, and from a finished
 * game straight on to the next press. The stops in step() and press() go through halt(), which
 * zeroes left_ and gives the keys back.
 */
#include "engine/auto_play.hpp"

#include <string>

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/text.hpp"
#include "core/words_draw.hpp"
#include "engine/start_roll.hpp"

namespace keno {

bool auto_play_refused(Keno& g) { return start_refused(g) || g.s.credit < 6; }

AutoPlay* auto_play(Keno& g) { return static_cast<AutoPlay*>(g.first_any(obj::AutoPlay)); }

void AutoPlay::begin() {
    Keno& g = game();
    if (auto_play_refused(g)) return;
    left_ = kGames[static_cast<std::size_t>(games_choice)];
    phase_ = Phase::Next;
    began_ = g.steps();
    g.hold_keys(true);  // from now on a key only stops it
}

void AutoPlay::halt() {
    left_ = 0;
    phase_ = Phase::Next;
    world().hold_keys(false);
}

bool AutoPlay::won_enough() const {
    const State& s = state();
    const int times = kStopTimes[static_cast<std::size_t>(stop_choice)];
    // The test for paid above 0 is needed because the choice "any win" has a factor of 0, which a
    // loss would also meet. With factor 10 and a bet of 5, a win of 50 coins stops the run.
    return s.paid > 0 && s.paid >= times * s.bet;
}

void AutoPlay::step() {
    Keno& g = game();
    State& s = g.s;
    if (!running()) {
        show_frame(auto_play_refused(g) ? 1 : 0);
        return;
    }
    show_frame(2);
    if (g.player_input() && g.steps() != began_) {
        halt();
        return;
    }
    switch (phase_) {
        case Phase::Playing:
            if (s.ispicking == 1) return;  // the game runs
            // A game counts only once it has ended, so left_ includes the one being played.
            left_ -= 1;
            if (left_ == 0 || won_enough()) {
                halt();
                return;
            }
            break;
        case Phase::Pressed:
            // START took the press, or refused it: then it is over.
            if (s.ispicking == 1)
                phase_ = Phase::Playing;
            else
                halt();
            return;
        case Phase::Next: break;
    }
    // The next game, unless it would need the top-up.
    rt::Instance* start = g.first(obj::StartRoll);
    // Asked again before each game, because the last one may have brought the credit below 6.
    if (start == nullptr || auto_play_refused(g)) {
        halt();
        return;
    }
    g.press_for_game(*start);
    // Whether START accepted is read from s.ispicking on the next step.
    phase_ = Phase::Pressed;
}

void AutoPlay::press() {
    Keno& g = game();
    if (running()) {
        play(snd::MenuSelect);
        halt();
        return;
    }
    if (auto_play_refused(g)) return;  // refused presses stay silent
    play(snd::MenuSelect);
    g.create(obj::AutoBox, g.room_width() / 2.0, g.room_height() / 2.0);
}

void AutoPlay::draw() {
    draw_self();
    if (!running()) return;
    rt::World& e = world();
    draw_fit(e, x + 55, y + 36, font::Label, colour::kHighlight, rt::Align::Center,
             words(W::auto_left, {num_text(left_)}), 104);
}

}  // namespace keno
