#include "core/odds.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>

#include "core/pay_table.hpp"

namespace keno {

double combinations(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    if (k > n - k) k = n - k;
    // After step i, c is C(n - k + i, i), a whole number; taking out the
    // common factor of c and i first keeps every product exact.
    std::uint64_t c = 1;
    for (int i = 1; i <= k; ++i) {
        const std::uint64_t top = static_cast<std::uint64_t>(n - k + i), den = static_cast<std::uint64_t>(i);
        const std::uint64_t g = std::gcd(c, den);
        std::uint64_t next = 0;
        if (__builtin_mul_overflow(c / g, top / (den / g), &next)) {
            // Beyond 64 bits (never for a game of 80 numbers): go on in reals.
            double r = static_cast<double>(c);
            for (int j = i; j <= k; ++j) r = r * (n - k + j) / j;
            return r;
        }
        c = next;
    }
    return static_cast<double>(c);
}

double hit_chance(int spots, int hits) {
    return combinations(spots, hits) * combinations(kNumbers - spots, kDrawn - hits) / combinations(kNumbers, kDrawn);
}

double crack_chance(int spots, int hits, int cracked) {
    const int unmarked = kNumbers - spots;
    const int drawn_unmarked = kDrawn - hits;
    return combinations(drawn_unmarked, cracked) * combinations(unmarked - drawn_unmarked, kEggCount - cracked) /
           combinations(unmarked, kEggCount);
}

int win_egg_multiplier(int cracked) {
    int egg1 = 0;
    for (int i = 0; i < cracked; ++i) egg1 = next_egg_multiplier(egg1);
    return egg1 < 1 ? 1 : egg1;  // the settlement pays no crack as single
}

double mean_egg_multiplier(int spots, int hits) {
    double mean = 0;
    for (int c = 0; c <= kEggCount; ++c) mean += crack_chance(spots, hits, c) * win_egg_multiplier(c);
    return mean;
}

Odds odds(int spots) {
    Odds o;
    o.spots = spots;
    for (int h = 0; h <= spots; ++h) {
        OddsLine line{h, hit_chance(spots, h), pay_multiplier(spots, h)};
        if (line.pays > 0) {
            o.return_plain += line.chance * line.pays;
            o.return_eggs += line.chance * line.pays * mean_egg_multiplier(spots, h);
            o.win_chance += line.chance;
        }
        o.lines.push_back(line);
    }
    return o;
}

std::string one_in_text(double chance, Lang l) {
    if (!(chance > 0)) return std::string(word(l, W::odds_never));
    const double n = 1 / chance;
    char buf[64];
    if (n < 99.95)
        std::snprintf(buf, sizeof buf, "%.1f", n);
    else
        std::snprintf(buf, sizeof buf, "%.0f", n);
    return word(l, W::odds_one_in, {buf});
}

std::string chance_percent_text(double chance) {
    const double pct = chance * 100;
    if (!(pct > 0)) return "0%";
    // Two decimals from 1% up, else enough for three significant digits.
    int decimals = 2;
    if (pct < 1) decimals = 2 + static_cast<int>(std::ceil(-std::log10(pct)));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f%%", decimals, pct);
    return buf;
}

}  // namespace keno
