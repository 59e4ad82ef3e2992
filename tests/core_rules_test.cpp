// The small pure rules of core/ at their edges: the pay table's rows, the
// coins, the count of combinations, a number already drawn, a game's time,
// and the spoken lines kept for the accessible mirror.
//
// | rule                 | edges                                                          |
// |----------------------|----------------------------------------------------------------|
// | pay_row              | 2 and 10 spots have rows; 0, 1, 11 and -1 the empty row        |
// | pay_multiplier       | hits from 0 to the spots; fewer than 0, more than the spots, 1 |
// |                      | or 11 spots pay nothing                                        |
// | coin_dollars         | each coin; a value that is no coin is 0                        |
// | balance_in_coins     | rounds to whole coins; a coin of 0 or less counts 0            |
// | combinations         | k of 0 and n, k past n, negative n or k                        |
// | already_drawn        | the first and the last slot asked for; one past it             |
// | game_time_text       | hours, minutes 9 and 10 (two digits), days unpadded            |
// | Announcements        | the latest kKept lines kept; drawn numbers only when asked     |
// | num_text             | 0 as the first number a thread writes                          |
// | leaving the table    | HOME clears its figures: hits, bet, paid, the game's end       |
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/announcements.hpp"
#include "core/money.hpp"
#include "core/odds.hpp"
#include "core/own_games.hpp"
#include "core/pay_table.hpp"
#include "core/state.hpp"
#include "core/text.hpp"
#include "tests/game_fixture.hpp"

namespace keno {
namespace {

TEST(CoreRules, PayTableRowsAndMultipliers) {
    const PayRow& none = pay_row(0);
    for (int spots : {-1, 0, 1, 11, 80}) EXPECT_EQ(&pay_row(spots), &none) << spots;
    EXPECT_NE(&pay_row(2), &none);
    EXPECT_NE(&pay_row(10), &none);
    EXPECT_EQ(pay_row(10).pays[10], 1000);
    struct Case {
        int spots, hits, pays;
    };
    const Case cases[] = {
        {2, 2, 10},  {2, 1, 0}, {2, 0, 0},   {2, 3, 0},  {2, -1, 0}, {10, 10, 1000}, {10, 0, 0},
        {10, 11, 0}, {1, 1, 0}, {11, 11, 0}, {3, 3, 16}, {0, 0, 0},  {2, 11, 0},     {3, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pay_multiplier(c.spots, c.hits), c.pays) << c.spots << " spots, " << c.hits << " hits";
}

TEST(CoreRules, CoinsAndTheBalanceInCoins) {
    const struct {
        int cents;
        double dollars;
    } coins[] = {{1, 0.01}, {5, 0.05}, {10, 0.10}, {25, 0.25}, {50, 0.50}, {0, 0}, {2, 0}, {100, 0}, {-5, 0}};
    for (const auto& c : coins) EXPECT_EQ(coin_dollars(c.cents), c.dollars) << c.cents;
    const struct {
        double credit, coin, coins;
    } balances[] = {{10.30, 0.05, 206}, {1, 0.25, 4}, {0.12, 0.25, 0}, {0.13, 0.25, 1}, {5, 0, 0}, {5, -0.25, 0}};
    for (const auto& b : balances) {
        State s;
        s.credit = b.credit;
        s.denom2 = b.coin;
        EXPECT_EQ(balance_in_coins(s), b.coins) << b.credit << " in coins of " << b.coin;
    }
}

TEST(CoreRules, Combinations) {
    const struct {
        int n, k;
        double c;
    } cases[] = {{5, 0, 1}, {5, 5, 1},  {5, 2, 10}, {5, 3, 10},  {80, 20, 3535316142212174320.0},
                 {5, 6, 0}, {5, -1, 0}, {-1, 0, 0}, {-3, -1, 0}, {0, 0, 1}};
    for (const auto& c : cases) EXPECT_EQ(combinations(c.n, c.k), c.c) << c.n << " choose " << c.k;
}

TEST(CoreRules, ANumberAlreadyDrawnInTheSlotsAskedFor) {
    State s;
    for (int i = 1; i <= 20; ++i) s.z[i] = 60 + i;  // 61 .. 80
    const struct {
        int number, slots;
        bool drawn;
    } cases[] = {{61, 1, true},  {61, 20, true},  {70, 10, true}, {71, 10, false},
                 {80, 20, true}, {80, 19, false}, {60, 20, false}};
    for (const auto& c : cases)
        EXPECT_EQ(already_drawn(s, c.number, c.slots), c.drawn) << c.number << " in " << c.slots << " slots";
}

TEST(CoreRules, AGamesTimeHasTwoDigitHoursAndMinutes) {
    const struct {
        long long time;
        const char* text;
    } cases[] = {
        {1791627000, "10 OCT 10:10"},  // 2026-10-10 10:10 UTC
        {1788944940, "9 SEP 09:09"},   // 2026-09-09 09:09 UTC
    };
    for (const auto& c : cases) EXPECT_EQ(game_time_text(c.time), c.text);
}

TEST(CoreRules, AnnouncementsKeepTheLatestLines) {
    Announcements a;
    for (std::size_t i = 0; i <= Announcements::kKept; ++i) a.say("line " + std::to_string(i), false);
    const std::vector<std::string> kept = a.take(true);
    ASSERT_EQ(kept.size(), Announcements::kKept);
    EXPECT_EQ(kept.front(), "line 1");
    EXPECT_EQ(kept.back(), "line " + std::to_string(Announcements::kKept));
    EXPECT_TRUE(a.take(true).empty());
    a.say("7", true);
    a.say("won", false);
    EXPECT_EQ(a.take(false), std::vector<std::string>{"won"});
    a.say("7", true);
    EXPECT_EQ(a.take(true), std::vector<std::string>{"7"});
}

// Number texts are kept for reuse: the first one a thread writes, 0, is
// written, not a kept text of nothing.
TEST(CoreRules, ZeroIsTheFirstNumberAThreadWrites) {
    std::string first, again;
    std::thread([&] {
        first = num_text(0.0);
        again = num_text(0.0);
    }).join();
    EXPECT_EQ(first, "0");
    EXPECT_EQ(again, "0");
}

// HOME leaves the table with its figures cleared: the next visit starts
// with no hits, bet, win or finished game on show.
TEST(CoreRules, HomeClearsTheTablesFigures) {
    test::GameFixture f{"[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=50\n"};
    f.to_table();
    f.mark({1, 2});
    for (int v : {30, 31, 32, 1, 2}) f.g().random().rig(v);
    for (int v = 40; v < 58; ++v) f.g().random().rig(v);
    f.play_game();
    ASSERT_EQ(f.s().hit, 2);
    ASSERT_GT(f.s().paid, 0);
    f.press(obj::HomeButton);
    EXPECT_EQ(f.s().hit, 0);
    EXPECT_EQ(f.s().bet, 0);
    EXPECT_EQ(f.s().paid, 0);
    EXPECT_EQ(f.s().gameover, 0);
}

}  // namespace
}  // namespace keno
