/*
 * Words the result of a game and each drawn number from the state, and hands them to the
 * announcements.
 */
#include "engine/announce.hpp"

#include "core/text.hpp"

namespace keno {

std::string result_words(int hits, int spots, int egg1, int paid) {
    std::string out = num_text(hits) + " of " + num_text(spots) + " hit";
    if (paid > 0 && egg1 > 1) out += ", eggs ×" + num_text(egg1);
    out += paid > 0 ? ", won " + num_text(paid) + (paid == 1 ? " coin" : " coins") : ", no win";
    return out;
}

void announce_result(Keno& g) {
    g.announcements.say(result_words(g.s.hit, g.s.numberspicked, g.s.egg1, g.s.paid), false);
}

void announce_draw(Keno& g, int number) {
    // The spot must already be 2 in n when this runs, or the hit goes unsaid.
    g.announcements.say(num_text(number) + (g.s.n[number] == 2 ? ", hit" : ""), true);
}

}  // namespace keno
