// The odds of the game: exact figures against values worked out by hand and
// with exact fractions, and a long seeded run of the real game against them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/odds.hpp"
#include "core/pay_table.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

TEST(Odds, EveryLawSumsToOne) {
    for (int k = 2; k <= 10; ++k) {
        double hits = 0;
        for (int h = 0; h <= k; ++h) {
            hits += hit_chance(k, h);
            double cracks = 0;
            for (int c = 0; c <= kEggCount; ++c) cracks += crack_chance(k, h, c);
            EXPECT_NEAR(cracks, 1, 1e-12) << k << " spots " << h << " hits";
        }
        EXPECT_NEAR(hits, 1, 1e-12) << k << " spots";
    }
}

TEST(Odds, FiguresWorkedOutByHand) {
    // C(80, 20), C(70, 10) and C(70, 20), multiplied out.
    const double all = 3535316142212174320.0, c70_10 = 396704524216.0, c70_20 = 161884603662657876.0;
    EXPECT_EQ(combinations(80, 20), all);
    EXPECT_DOUBLE_EQ(hit_chance(10, 10), c70_10 / all);  // the well-known 1 in 8911711
    EXPECT_DOUBLE_EQ(hit_chance(10, 0), c70_20 / all);
    // Two spots: both hit with C(20,2)/C(80,2) = 190/3160 = 19/316.
    EXPECT_DOUBLE_EQ(hit_chance(2, 2), 19.0 / 316);
    // Both hit, so 18 of the other drawn numbers lie among the 78 unmarked
    // spots holding the eggs: of the C(78,3) = 76076 ways to place them,
    // C(60,3) = 34220 crack none, 18 * C(60,2) = 31860 one,
    // C(18,2) * 60 = 9180 two and C(18,3) = 816 three.
    EXPECT_DOUBLE_EQ(crack_chance(2, 2, 0), 34220.0 / 76076);
    EXPECT_DOUBLE_EQ(crack_chance(2, 2, 1), 31860.0 / 76076);
    EXPECT_DOUBLE_EQ(crack_chance(2, 2, 2), 9180.0 / 76076);
    EXPECT_DOUBLE_EQ(crack_chance(2, 2, 3), 816.0 / 76076);
    const double mean = (34220.0 + 31860 + 4 * 9180 + 8 * 816) / 76076;
    EXPECT_DOUBLE_EQ(mean_egg_multiplier(2, 2), mean);
    const Odds two = odds(2);
    EXPECT_DOUBLE_EQ(two.return_plain, 10 * 19.0 / 316);
    EXPECT_DOUBLE_EQ(two.return_eggs, 10 * 19.0 / 316 * mean);
    EXPECT_DOUBLE_EQ(two.win_chance, 19.0 / 316);
}

// The whole return of every spot count, summed with exact fractions apart
// from the game's code (pay table typed in from the rules, multipliers
// 1, 1, 4, 8) and rounded to doubles.
TEST(Odds, ReturnsAgreeWithExactFractions) {
    struct Case {
        int spots;
        double plain, eggs;
    };
    const Case cases[] = {
        {2, 0.6012658227848101, 0.864072636224535},   {3, 0.6382667964946446, 0.9136173952629649},
        {4, 0.6555659530343074, 0.9243444205469522},  {5, 0.6471218654762959, 0.9209017108704988},
        {6, 0.6669090403267618, 0.9230510349809812},  {7, 0.6745684695051783, 0.9210703189494613},
        {8, 0.6666797779334627, 0.9219771616120928},  {9, 0.6866722716731387, 0.9199717076414327},
        {10, 0.6803366750772706, 0.9203996849339127},
    };
    for (const Case& c : cases) {
        const Odds o = odds(c.spots);
        EXPECT_NEAR(o.return_plain, c.plain, 1e-13) << c.spots;
        EXPECT_NEAR(o.return_eggs, c.eggs, 1e-13) << c.spots;
        ASSERT_EQ(o.lines.size(), static_cast<std::size_t>(c.spots + 1));
        for (const OddsLine& l : o.lines) EXPECT_EQ(l.pays, pay_multiplier(c.spots, l.hits));
    }
}

TEST(Odds, Texts) {
    struct Case {
        double chance;
        const char* one_in;
        const char* percent;
    };
    const Case cases[] = {
        {0.12, "1 in 8.3", "12.00%"},
        {0.5, "1 in 2.0", "50.00%"},
        {0.005, "1 in 200", "0.500%"},
        // One decimal below 99.95, which would show as 100.0: from there whole.
        {1 / 99.9, "1 in 99.9", "1.00%"},
        {1 / 99.95, "1 in 100", "1.00%"},
        {1 / 100.0, "1 in 100", "1.00%"},
        {1 / 8911711.18, "1 in 8911711", "0.0000112%"},
        {0.0999 / 100, "1 in 1001", "0.0999%"},
        {1, "1 in 1.0", "100.00%"},
        {0, "never", "0%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(one_in_text(c.chance), c.one_in) << c.chance;
        EXPECT_EQ(chance_percent_text(c.chance), c.percent) << c.chance;
    }
}

// The 99.9% point of the chi-square law with `df` degrees of freedom
// (Wilson and Hilferty's cube-root approximation, within 1% from 3 up).
double chi_square_limit(int df) {
    const double z = 3.0902, a = 2.0 / (9 * df);
    return df * std::pow(1 - a + z * std::sqrt(a), 3);
}

// The real game, played headless with three spots at bet 1. Every game pays
// exactly bet x table x egg multiplier (1, 1, 4, 8 for 0 to 3 cracks) for
// the hits and cracks it showed, and the hits and cracks of the games follow
// their exact joint law (chi-square over the (hits, cracks) cells); together
// the mean payout is the computed return with the eggs. The mean is also
// checked directly. The seed is fixed, so the run is the same every time.
TEST(Odds, ALongRunOfTheRealGamePaysTheComputedReturn) {
    const int spots = 3, games = 2400;
    const int egg_pays[kEggCount + 1] = {1, 1, 4, 8};
    GameFixture f("[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=100000\n", 17);
    f.to_table();
    f.mark({5, 38, 71});
    std::vector<double> seen((spots + 1) * (kEggCount + 1), 0);
    double sum = 0, sum_sq = 0;
    for (int i = 0; i < games; ++i) {
        f.press(obj::StartRoll);
        // Hits and cracks at the end of the draw, before the settlement.
        ASSERT_TRUE(f.until([&] { return f.s().gameover == 1; }, 1000));
        const int hits = f.s().hit;
        int cracked = 0;
        for (int k = 1; k <= kNumbers; ++k) cracked += f.s().e[k] == 1;
        ASSERT_LE(cracked, kEggCount);
        ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }, 1000));
        const int paid = f.s().paid;
        ASSERT_EQ(paid, pay_multiplier(spots, hits) * egg_pays[cracked]) << hits << " hits, " << cracked << " cracks";
        seen[static_cast<std::size_t>(hits * (kEggCount + 1) + cracked)] += 1;
        sum += paid;
        sum_sq += static_cast<double>(paid) * paid;
    }
    // Cells expected fewer than five times are pooled into one.
    double x = 0, rare_seen = 0, rare_expected = 0;
    int cells = 0;
    for (int h = 0; h <= spots; ++h)
        for (int c = 0; c <= kEggCount; ++c) {
            const double expected = games * hit_chance(spots, h) * crack_chance(spots, h, c);
            const double o = seen[static_cast<std::size_t>(h * (kEggCount + 1) + c)];
            if (expected < 5) {
                rare_seen += o;
                rare_expected += expected;
                continue;
            }
            x += (o - expected) * (o - expected) / expected;
            ++cells;
        }
    if (rare_expected > 0) {
        x += (rare_seen - rare_expected) * (rare_seen - rare_expected) / rare_expected;
        ++cells;
    }
    EXPECT_LT(x, chi_square_limit(cells - 1)) << cells << " cells";

    const Odds o = odds(spots);
    const double mean = sum / games;
    const double se = std::sqrt((sum_sq / games - mean * mean) / games);
    EXPECT_NEAR(mean, o.return_eggs, 4 * se) << "over " << games << " games, standard error " << se;
}

}  // namespace
}  // namespace keno::test
