#pragma once
// The pay table: coins paid per coin bet for each count of marked spots and
// hits, with each row's win threshold and jackpot count. The settlement pays
// by it and the table's pay board shows it.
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

}  // namespace keno
