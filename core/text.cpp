#include "core/text.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace keno {
namespace {

// v with two digits after the point, rounded half away from zero on the
// value's shortest decimal form (100.125 is "100.13", although the double
// nearest to it lies just below). Only printf and strtod, so that every build
// of the game gets the same digits.
std::string two_decimals(double v) {
    char buf[64];
    for (int p = 0; p <= 17; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    // buf is [-]d[.ddd]e±x
    const std::string s = buf;
    const bool negative = s[0] == '-';
    const std::size_t e = s.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    const long exp = std::strtol(s.c_str() + e + 1, nullptr, 10);
    // Whole part and fraction as digit strings.
    std::string whole, frac;
    if (exp >= 0) {
        const std::size_t n = static_cast<std::size_t>(exp) + 1;
        if (digits.size() < n) digits.append(n - digits.size(), '0');
        whole = digits.substr(0, n);
        frac = digits.substr(n);
    } else {
        whole = "0";
        frac = std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    }
    const bool up = frac.size() > 2 && frac[2] >= '5';
    frac.resize(2, '0');
    std::string all = whole + frac;
    if (up) {
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0)
            all.insert(all.begin(), '1');
        else
            ++all[i - 1];
    }
    std::string out = all.substr(0, all.size() - 2) + "." + all.substr(all.size() - 2);
    if (negative && out != "0.00") out.insert(out.begin(), '-');
    return out;
}

}  // namespace

namespace {

std::string num_text_of(double v) {
    if (!std::isfinite(v)) return "0";
    // Sums of cents carry a little binary noise (99.99 + 0.01); a value that
    // close to a whole number is that whole number.
    const double whole = std::round(v);
    if (std::fabs(v - whole) < 1e-9) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", whole == 0 ? 0.0 : whole);
        return buf;
    }
    return two_decimals(v);
}

}  // namespace

std::string num_text(double v) {
    // The screens write the same few figures every step (the credit, the
    // bet, the pay board), so the texts of the last ones are kept.
    struct Kept {
        std::uint64_t bits = 0;
        bool set = false;
        std::string text;
    };
    thread_local std::array<Kept, 32> kept;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Kept& k = kept[(bits ^ (bits >> 21) ^ (bits >> 43)) % kept.size()];
    if (!k.set || k.bits != bits) {
        k.text = num_text_of(v);
        k.bits = bits;
        k.set = true;
    }
    return k.text;
}

std::string money_text(double dollars) {
    // Appended rather than "$" + text, about which GCC 12 at -O2 and -O3
    // gives a false -Wrestrict warning.
    std::string out = "$";
    out += num_text(dollars);
    return out;
}
std::string cents_text(double cents) { return num_text(cents) + "¢"; }
std::string percent_text(double pct) { return num_text(pct) + "%"; }

}  // namespace keno
