/*
 * Closes a game: chooses win or loss by the hit count, updates the shared State and gives the
 * journal the state before and after, with the keys to write. settle_win and settle_loss change
 * the money and counters and return those keys; settle then resets the round's flags, records the
 * game and announces it. The order matters, since the journal and the announcement read what the
 * earlier steps wrote.
 */
#include "engine/settlement.hpp"

#include <vector>

#include "assets/sounds.hpp"
#include "core/money.hpp"
#include "core/object_ids.hpp"
#include "core/pay_table.hpp"
#include "core/theme.hpp"
#include "engine/announce.hpp"
#include "engine/own_game_record.hpp"
#include "table/win_burst.hpp"

namespace keno {
namespace {

// The save key of the book's figure for this many spots marked (2..10), and
// of the games of ten spots with this many hits (0, 4..10).
Key ball_key(State& s, int spots) { return key_of(s, s.ball[spots])->key; }
Key hit_key(State& s, int hits) { return key_of(s, s.ball10h[hits])->key; }

// Each returns the keys of the book that its outcome writes, in one opening.
std::vector<Key> settle_win(Keno& g, const PayRow& row) {
    State& s = g.s;
    const int spots = s.numberspicked;
    // A jackpot count of 0 means the row has none; without the first test any win in such a row
    // would reach it.
    g.play(row.jackpot > 0 && s.hit >= row.jackpot ? snd::WinJackpot : snd::Win);
    // With no egg cracked the multiplier is 0 and would wipe out the win. A bet of 5 in a row
    // paying 3 gives 15 coins, and 60 with a multiplier of 4.
    if (s.egg1 < 1) s.egg1 = 1;
    s.paid = s.bet * row.pays[static_cast<std::size_t>(s.hit)] * s.egg1;
    const double won = dollars(s.paid * s.denom2);
    const double stake = stake_dollars(s);
    s.credit = dollars(s.credit + won);
    s.wins += 1;
    if (spots == 10) {
        s.ball10h[s.hit] += 1;
        s.ball10games += 1;
    }
    if (won > s.bestwin) s.bestwin = won;
    // The running totals take the win less the stake, while the credit above gains the whole win.
    s.overall = dollars(s.overall + won - stake);
    s.ball[spots] = dollars(s.ball[spots] + won - stake);
    if (s.egg1 > 1) {
        if (s.egg1 == 4) s.bonus4 += 1;
        if (s.egg1 == 8) s.bonus8 += 1;
        s.bonuswins += 1;
        s.bonuscredits = dollars(s.bonuscredits + won);
    }
    celebrate(g, row.pays[static_cast<std::size_t>(s.hit)] * s.egg1, row.jackpot > 0 && s.hit >= row.jackpot, s.egg1,
              s.paid);
    if (spots == 10)
        return {Key::credit,    Key::wins,         Key::bestwin,   Key::overall,  ball_key(s, spots), Key::ball10games,
                hit_key(s, 4),  hit_key(s, 5),     hit_key(s, 6),  hit_key(s, 7), hit_key(s, 8),      hit_key(s, 9),
                hit_key(s, 10), Key::bonuscredits, Key::bonuswins, Key::bonus4,   Key::bonus8};
    // The bonus keys are listed whether or not the eggs multiplied this win, so the list depends
    // only on the number of spots.
    return {Key::credit,       Key::wins,      Key::bestwin, Key::overall, ball_key(s, spots),
            Key::bonuscredits, Key::bonuswins, Key::bonus4,  Key::bonus8};
}

std::vector<Key> settle_loss(Keno& g) {
    State& s = g.s;
    const int spots = s.numberspicked;
    const double stake = stake_dollars(s);
    g.play(theme_of(s).loss_sound);
    show_loss(g);
    s.losses += 1;
    if (spots == 10) s.ball10games += 1;
    // Only the totals lose the stake here; the credit is not touched, which is why its key is
    // missing from the lists below.
    s.overall = dollars(s.overall - stake);
    s.ball[spots] = dollars(s.ball[spots] - stake);
    if (s.hit == 0) {
        s.zerohits += 1;
        if (spots == 10) s.ball10h[0] += 1;
    }
    if (s.egg1 > 1) s.bonuslosses += 1;
    if (spots == 10)
        return {Key::losses,   Key::overall,     Key::zerohits,   ball_key(s, spots),
                hit_key(s, 0), Key::ball10games, Key::bonuslosses};
    return {Key::losses, Key::overall, Key::zerohits, ball_key(s, spots), Key::bonuslosses};
}

}  // namespace

void settle(Keno& g) {
    State& s = g.s;
    // Copied before the payout, so that the journal gets the figures as they stood before this
    // game.
    const State before = s;
    std::vector<Key> book;
    g.create(obj::Crown, 0, 0);
    g.for_each(obj::Pterodactyl, [](rt::Instance& p) { p.set_motion(15, 180); });
    // Spots outside 2..10 cannot start a game; keep the book safe anyway.
    if (s.numberspicked >= 2 && s.numberspicked <= 10) {
        const PayRow& row = pay_row(s.numberspicked);
        book = s.hit >= row.threshold ? settle_win(g, row) : settle_loss(g);
    }
    s.ispicking = 0;
    s.runthru = 0;
    s.eggs = 0;
    // The balance in coins is worked out anew from the state, so it has to follow the payout.
    s.credits = balance_in_coins(s);
    // The book, the draw history and the own games change as one.
    g.journal.settle(before, s, book, draw_of(s.z), own_game_on_table(g));
    announce_result(g);
    // Cleared last, because draw_of above still reads the twenty numbers.
    for (int i = 1; i <= 20; ++i) s.z[i] = 0;
}

}  // namespace keno
