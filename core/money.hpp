#pragma once
// Money is held in dollars as a double. Every amount the game handles is a
// whole number of cents, but sums of decimal fractions pick up binary noise
// (5.99 + 100 - 0.01 is 105.97999999999999). Each result is snapped to the
// nearest millionth of a dollar, so balances read, show and save as written
// (105.98) and no real fraction of a cent is ever lost.
#include <cmath>

namespace keno {

inline double dollars(double v) {
    if (!(std::fabs(v) < 1e9)) return v;  // beyond that the noise is below a millionth anyway
    const double snapped = std::round(v * 1e6) / 1e6;
    return snapped == 0 ? 0 : snapped;
}

}  // namespace keno
