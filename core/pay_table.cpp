/*
 * Holds the pay table as one row for each count of marked spots and looks up rows and multipliers
 * in it.
 */
#include "core/pay_table.hpp"

namespace keno {
namespace {

constexpr std::array<PayRow, 11> kRows{{
    {0, 0, {}},  // 0 spots: never played
    {0, 0, {}},  // 1 spot: never played
    {2, 0, {0, 0, 10}},
    {2, 0, {0, 0, 3, 16}},
    {2, 0, {0, 0, 1, 5, 74}},
    {2, 0, {0, 0, 1, 2, 13, 80}},
    {3, 6, {0, 0, 0, 2, 6, 70, 150}},
    {3, 7, {0, 0, 0, 1, 3, 14, 270, 1000}},
    {3, 8, {0, 0, 0, 1, 2, 5, 68, 200, 1000}},
    {4, 9, {0, 0, 0, 0, 1, 6, 50, 125, 500, 1000}},
    {4, 9, {0, 0, 0, 0, 1, 5, 10, 77, 250, 500, 1000}},
}};

}  // namespace

// A count outside 2 to 10 gets row 0, which pays nothing, so the reference is valid for whatever
// count is asked.
const PayRow& pay_row(int spots) { return kRows[spots >= 2 && spots <= 10 ? spots : 0]; }

int pay_multiplier(int spots, int hits) {
    if (spots < 2 || spots > 10 || hits < 0 || hits > spots) return 0;
    return kRows[static_cast<std::size_t>(spots)].pays[static_cast<std::size_t>(hits)];
}

}  // namespace keno
