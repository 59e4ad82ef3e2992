/*
 * Turns the state of a game into sentences in the player's language and passes them to
 * g.announcements.
 */
#include "engine/announce.hpp"

#include "core/text.hpp"

namespace keno {

std::string result_words(int hits, int spots, int egg1, int paid, Lang l) {
    std::string out = word(l, W::said_result, {num_text(hits), num_text(spots)});
    // A losing game leaves the eggs out even when egg1 is above 1, as they multiplied nothing.
    if (paid > 0 && egg1 > 1) out += word(l, W::said_eggs, {num_text(egg1)});
    out += paid > 0 ? word(l, paid == 1 ? W::said_won_coin : W::said_won_coins, {num_text(paid)})
                    : std::string(word(l, W::said_no_win));
    return out;
}

void announce_result(Keno& g) {
    g.announcements.say(result_words(g.s.hit, g.s.numberspicked, g.s.egg1, g.s.paid, g.lang), false);
}

void announce_draw(Keno& g, int number) {
    // The cell must already hold its drawn state here, since 2 is what adds the hit.
    g.announcements.say(g.s.n[number] == 2 ? word(g.lang, W::said_drawn_hit, {num_text(number)}) : num_text(number),
                        true);
}

}  // namespace keno
