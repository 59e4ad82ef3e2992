#pragma once
// The exact odds of the game, worked out from its own pay table and egg rule.
//
// Twenty of the 80 numbers are drawn, so the hits on k marked spots follow
// the hypergeometric law: P(h) = C(k, h) C(80 - k, 20 - h) / C(80, 20).
// The three eggs stand on three different unmarked spots, so given h hits the
// other 20 - h drawn numbers fall among the 80 - k unmarked spots and the
// cracked eggs follow P(c | h) = C(20 - h, c) C(60 - k + h, 3 - c) / C(80 - k, 3).
// A win pays the table's multiplier times the egg multiplier that c cracks
// leave behind (0 or 1 crack pays single, 2 four times, 3 eight times).
#include <string>
#include <vector>

#include "assets/words.hpp"

namespace keno {

inline constexpr int kNumbers = 80;  // spots on the board
inline constexpr int kDrawn = 20;    // numbers drawn in a game
inline constexpr int kEggCount = 3;  // eggs placed in a game

// C(n, k) exactly, as a real (0 outside 0 <= k <= n).
double combinations(int n, int k);
// The chance of `hits` hits with `spots` spots marked.
double hit_chance(int spots, int hits);
// The chance that exactly `cracked` eggs crack in a game of `spots` marked
// spots and `hits` hits.
double crack_chance(int spots, int hits, int cracked);
// The multiplier a win is paid with when `cracked` eggs cracked.
int win_egg_multiplier(int cracked);
// The mean egg multiplier of a winning game with this many hits.
double mean_egg_multiplier(int spots, int hits);

struct OddsLine {
    int hits = 0;
    double chance = 0;  // of exactly this many hits
    int pays = 0;       // coins per coin bet; 0 for a losing count
};

struct Odds {
    int spots = 0;
    std::vector<OddsLine> lines;  // hits 0 to spots
    double return_plain = 0;      // mean coins back per coin bet, eggs left out
    double return_eggs = 0;       // the same with the egg multiplier
    double win_chance = 0;        // chance of a paying game
};

// The odds of one spot count, 2 to 10.
Odds odds(int spots);

// "1 in 8.3" for a chance of 0.12: one decimal below 100, whole numbers above.
std::string one_in_text(double chance, Lang l = Lang::En);
// A chance as a percent with at least three significant digits: "12.05%",
// "0.0000112%".
std::string chance_percent_text(double chance);

}  // namespace keno
