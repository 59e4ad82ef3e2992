#pragma once
// Money is held in dollars as a double. Every amount the game handles is a
// whole number of cents, but sums of decimal fractions pick up binary noise
// (5.99 + 100 - 0.01 is 105.97999999999999). Each result is snapped to the
// nearest millionth of a dollar, so balances read, show and save as written
// (105.98) and no real fraction of a cent is ever lost.
#include <cmath>

#include "core/state.hpp"

namespace keno {

inline double dollars(double v) {
    if (!(std::fabs(v) < 1e9)) return v;  // beyond that the noise is below a millionth anyway
    const double snapped = std::round(v * 1e6) / 1e6;
    return snapped == 0 ? 0 : snapped;
}

// The coins, in cents, in the order the denomination button steps through.
inline constexpr int kCoins[] = {1, 5, 10, 25, 50};
// Whether a denomination in cents is one of the coins.
bool coin_known(int cents);
// The coin's value in dollars for a denomination in cents; 0 when unknown.
double coin_dollars(int denom);

// The game's stake in dollars: the coins bet times the coin's value.
inline double stake_dollars(const State& s) { return dollars(s.bet * s.denom2); }

// The balance in coins, rounded to the nearest whole number (halves away
// from zero).
double balance_in_coins(const State& s);

}  // namespace keno
