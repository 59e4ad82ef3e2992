/*
 * Runs a game from the press of START to its settlement. The press clears the old marks and takes
 * the stake, then alarms set one another: three eggs are placed, twenty numbers are drawn, and
 * settle is called. PickEggs and PickBalls make one random try per alarm and report a refusal
 * through same, upon which the alarm takes back its count and tries again a step later. ispicking
 * is set by the press and cleared by settle, and START is refused in between.
 */
#include "engine/start_roll.hpp"

#include <cmath>

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/money.hpp"
#include "core/theme.hpp"
#include "engine/announce.hpp"
#include "engine/ball.hpp"
#include "engine/egg.hpp"
#include "engine/settlement.hpp"
#include "table/quick_pick.hpp"

namespace keno {

// The step, the drawing and the press all ask this, so the button's look agrees with what a press
// does.
bool start_refused(Keno& g) {
    const State& s = g.s;
    return s.bet == 0 || s.numberspicked < 2 || s.ispicking == 1 || quick_pick_running(g);
}

int draw_interval(const rt::World& e, int speedpick) {
    switch (speedpick) {
        case 2: return e.seconds(0.5);
        case 3: return e.seconds(0.2);
        default: return e.seconds(0.75);
    }
}

void StartRoll::step() {
    if (start_refused(game()))
        show_frame(0);
    else if (animation() == 0)
        set_animation(0.05);
}

void StartRoll::draw() {
    if (start_refused(game()))
        world().draw_sprite(spr::sStartRollHeld, 0, x, y);
    else
        draw_self();
}

void StartRoll::press() {
    Keno& g = game();
    State& s = g.s;
    if (start_refused(g)) return;
    play(snd::MenuSelect);
    s.gameover = 0;
    // session grows with each stake, so 0 means there is no earlier game to clear away.
    if (s.session > 0) {
        set_alarm(kCleanUp, 1);
        g.destroy_all(obj::Crown);
        // The old eggs go at once, because the first new egg is due on the same step as kCleanUp.
        g.destroy_all(obj::Egg);
        // Marks carry over to the next game: a hit (2) turns back into a mark (1), a drawn
        // unmarked spot (3) into an empty one (0).
        for (int k = 1; k <= 80; ++k) {
            if (s.n[k] == 2)
                s.n[k] = 1;
            else if (s.n[k] == 3)
                s.n[k] = 0;
        }
        s.hit = 0;
        s.paid = 0;
    }
    s.ispicking = 1;
    // The top-up comes before the stake: a credit of 4.50 with a stake of 1.00 ends at 103.50.
    if (s.credit < 6) s.credit = dollars(s.credit + 100);
    s.credit = dollars(s.credit - stake_dollars(s));
    s.credits = balance_in_coins(s);
    store({Key::credit});
    s.session = dollars(s.session + stake_dollars(s));
    // The second chance is taken only when the first fails, so the pterodactyl comes in 7/8 of
    // 1/3, about 29% of games.
    if (rnd().one_in(8)) {
        set_alarm(kCameo, world().seconds(1));
    } else if (rnd().one_in(3)) {
        const double y = rnd().real(30);
        const double speed = 2 + rnd().real(5);
        g.create_moving(obj::Pterodactyl, 950, y, speed, 180);
    }
    set_alarm(kPlaceEggs, 1);
}

void StartRoll::alarm(int index) {
    Keno& g = game();
    State& s = g.s;
    switch (index) {
        case kCleanUp:  // clean-up of the previous game's tube and eggs
            reset_tube(g);
            for (int k = 1; k <= 80; ++k) s.e[k] = 0;
            s.egg1 = 0;
            break;
        case kPlaceEggs:  // egg placement, one egg per step
            s.eggs += 1;
            // Counts 1 to 3 place eggs and 4 means all are there. e1 and e2 only keep the eggs
            // apart, so they are cleared now.
            if (s.eggs == 4) {
                s.e1 = s.e2 = 0;
                set_alarm(kDraw, draw_interval(g, s.speedpick));
                break;
            }
            PickEggs(g);
            if (s.same == 1) {
                s.same = 0;
                s.eggs -= 1;
            }
            set_alarm(kPlaceEggs, 1);
            break;
        case kDraw:  // the draw, one number per interval
            // marked is also the index into z, from 1 to 20. Count 21 comes a full interval after
            // the last ball and draws nothing.
            s.marked += 1;
            if (s.marked == 21) {
                s.marked = 0;
                s.gameover = 1;
                set_alarm(kSettle, 1);
                break;
            }
            PickBalls(g);
            if (s.same == 1) {
                s.same = 0;
                s.marked -= 1;
                // A repeated number is retried on the next step, not after a whole interval, so
                // the pace hardly suffers.
                set_alarm(kDraw, 1);
                break;
            }
            play(s.tempsound == 1 ? snd::Ding : snd::Dong);
            s.tempsound = 0;
            set_alarm(kDraw, draw_interval(g, s.speedpick));
            break;
        case kCameo:  // the cameo creature
            play(theme_of(s).roar);
            g.create(obj::Dinosaur, 300 + rnd().real(400), 0);
            break;
        case kSettle: settle(g); break;
        default: break;
    }
}

void PickBalls(Keno& g) {
    State& s = g.s;
    const int p = g.random().whole(1, 80);
    if (already_drawn(s, p, 20)) {
        s.same = 1;
        return;
    }
    s.z[s.marked] = p;
    // Alternates 1 and 0, so balls fall in turn at x 200 and 240.
    s.leftside += 1;
    if (s.leftside > 1) s.leftside = 0;
    if (s.n[p] == 1) {
        s.n[p] = 2;
        s.hit += 1;
        s.tempsound = 1;
    } else {
        s.n[p] = 3;
    }
    g.create(obj::ball(p), ball_column_x(s.leftside), 0);
    announce_draw(g, p);
}

}  // namespace keno
