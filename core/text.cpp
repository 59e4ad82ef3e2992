#include "core/text.hpp"

#include <cmath>
#include <cstdio>

namespace keno {

std::string num_text(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[400];
    // Sums of cents carry a little binary noise (99.99 + 0.01); a value that
    // close to a whole number is that whole number.
    const double whole = std::round(v);
    if (std::fabs(v - whole) < 1e-9) {
        std::snprintf(buf, sizeof buf, "%.0f", whole == 0 ? 0.0 : whole);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    if (s == "-0.00") s = "0.00";
    return s;
}

std::string money_text(double dollars) { return "$" + num_text(dollars); }
std::string cents_text(double cents) { return num_text(cents) + "¢"; }
std::string percent_text(double pct) { return num_text(pct) + "%"; }

}  // namespace keno
