#pragma once
// The pay table: coins paid per coin bet for each count of marked spots and
// hits, with each row's win threshold and jackpot count, and the egg rule
// that multiplies a win. The settlement pays by them, the table's pay board
// shows them and the odds are worked out from them.
#include <array>

namespace keno {

struct PayRow {
    int threshold;             // least paying hit count
    int jackpot;               // WinJackpot from this hit count on; 0 for none
    std::array<int, 11> pays;  // by hit count; 0 for a losing count
};

// The row for 2 to 10 spots marked.
const PayRow& pay_row(int spots);
// Coins per coin bet for this many hits, 0 for a losing game.
int pay_multiplier(int spots, int hits);

// The egg multiplier after one more crack: 0, 1, 4, 8 (a win with none or
// one crack pays single).
constexpr int next_egg_multiplier(int egg1) { return egg1 == 0 ? 1 : egg1 == 1 ? 4 : 8; }

}  // namespace keno
