#include "core/money.hpp"

#include <cfloat>
#include <cmath>

namespace keno {

bool coin_known(int cents) {
    for (int c : kCoins)
        if (c == cents) return true;
    return false;
}

// A whole number of cents over 100 is the double nearest the written
// amount (0.05 for 5), as a division rounds correctly.
double coin_dollars(int denom) { return coin_known(denom) ? denom / 100.0 : 0; }

double balance_in_coins(const State& s) {
    if (s.denom2 <= 0) return 0;
    // The quotient of two decimal amounts carries binary noise (10.30 / 0.05
    // is 205.99999...); snap it before rounding so halves round as written.
    const double q = s.credit / s.denom2;
    // Every double beyond 2^53 is whole already; a balance too large to count
    // in coins counts as the largest number there is.
    if (!(std::fabs(q) < 1e15)) return std::isfinite(q) ? q : std::copysign(DBL_MAX, q);
    const double snapped = std::round(q * 1e6) / 1e6;
    return std::round(snapped);
}

}  // namespace keno
