#pragma once
// The words of a game for the announcements (core/announcements.hpp).
#include <string>

#include "core/keno.hpp"

namespace keno {

// "8 of 10 hit, eggs ×4, won 400 coins", "3 of 10 hit, no win".
std::string result_words(int hits, int spots, int egg1, int paid, Lang l = Lang::En);
// The settlement calls it once the game is paid.
void announce_result(Keno& g);
// PickBalls calls it for each number drawn: "23, hit" or "23".
void announce_draw(Keno& g, int number);

}  // namespace keno
