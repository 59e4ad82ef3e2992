// One game from START to settlement: timing, settlement, locks, fairness of
// the draw and a long run of random play.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "table/board.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

TEST(GameTiming, EggsDrawsAndSettlementComeOnTheirSteps) {
    for (int speed = 1; speed <= 3; ++speed) {
        const int D = speed == 1 ? 45 : speed == 2 ? 30 : 12;
        for (int refused : {0, 2}) {
            GameFixture f;
            f.to_table();
            f.s().speedpick = speed;
            f.mark({1, 2, 3});
            // Eggs: `refused` candidates on marked spots first.
            if (refused) {
                f.g().random().rig(1);
                f.g().random().rig(2);
            }
            for (int v : {50, 51, 52}) f.g().random().rig(v);
            f.press(obj::StartRoll);
            const long long T = f.g().steps();
            std::vector<long long> eggs, draws;
            long long over = 0, settled = 0;
            int last_eggs = 0, last_marked = 0;
            while (f.s().ispicking == 1) {
                f.step();
                const long long now = f.g().steps();
                if (f.g().count(obj::Egg) != last_eggs) eggs.push_back(now - T), last_eggs = f.g().count(obj::Egg);
                if (f.s().marked != last_marked && f.s().marked > 0) draws.push_back(now - T);
                last_marked = f.s().marked;
                if (f.s().gameover == 1 && !over) over = now - T;
                if (f.s().ispicking == 0) settled = now - T;
            }
            const int r = refused;
            EXPECT_EQ(eggs, (std::vector<long long>{1 + r, 2 + r, 3 + r})) << speed;
            // Repeated numbers would add steps; count them from the record.
            ASSERT_EQ(draws.size(), 20u);
            EXPECT_EQ(draws.front(), 4 + r + D) << speed;
            EXPECT_EQ(over, draws.back() + D) << speed;
            EXPECT_EQ(settled, over + 1) << speed;
            if (draws.back() == 4 + r + 20 * D) {
                EXPECT_EQ(settled, 5 + r + 21 * D);
            }
        }
    }
}

// An egg never lands where one stands already: a candidate spot that has
// an egg is refused like a marked one, and the three eggs stand apart.
TEST(GameTiming, AnEggIsNeverPlacedTwiceOnOneSpot) {
    GameFixture f;
    f.to_table();
    f.mark({1, 2});
    for (int v : {50, 50, 51, 50, 51, 52}) f.g().random().rig(v);
    f.press(obj::StartRoll);
    ASSERT_TRUE(f.until([&] { return f.g().count(obj::Egg) == 3; }, 20));
    EXPECT_EQ(f.s().e1, 50);
    EXPECT_EQ(f.s().e2, 51);
    std::set<std::pair<double, double>> places;
    f.g().for_each(obj::Egg, [&](rt::Instance& e) { places.insert({e.x, e.y}); });
    EXPECT_EQ(places, (std::set<std::pair<double, double>>{
                          {egg_x(50), cell_y(50)}, {egg_x(51), cell_y(51)}, {egg_x(52), cell_y(52)}}));
}

TEST(GameTiming, ARepeatedNumberIsTriedAgainOneStepLater) {
    GameFixture f;
    f.to_table();
    f.s().speedpick = 3;
    f.mark({1, 2});
    for (int v : {50, 51, 52, 7, 7, 8}) f.g().random().rig(v);
    f.press(obj::StartRoll);
    const long long T = f.g().steps();
    ASSERT_TRUE(f.until([&] { return f.s().marked == 2; }));
    // draw 1 at T+4+12, the repeat at T+4+24, its retry one step later
    EXPECT_EQ(f.g().steps() - T, 4 + 24 + 1);
    EXPECT_EQ(f.s().z[1], 7);
    EXPECT_EQ(f.s().z[2], 8);
}

struct Settle {
    const char* name;
    int spots, hits, bet, denom, eggs_cracked, theme;
    bool win;
    int paid;
    const char* sound;
};

// Marks spots 1..spots, rigs the eggs onto 71..73 and a draw with `hits` of
// the marked numbers and `eggs` of the egg spots, then plays the game.
void play_rigged(GameFixture& f, const Settle& c) {
    f.to_table();
    std::vector<int> spots;
    for (int k = 1; k <= c.spots; ++k) spots.push_back(k);
    while (f.s().bet < c.bet) f.press(obj::BetOne);
    for (int k : spots) f.press(obj::normal(k));
    for (int v : {71, 72, 73}) f.g().random().rig(v);
    int drawn = 0;
    for (int k = 1; k <= c.hits; ++k, ++drawn) f.g().random().rig(k);
    for (int e = 0; e < c.eggs_cracked; ++e, ++drawn) f.g().random().rig(71 + e);
    for (int k = 41; drawn < 20; ++k, ++drawn) f.g().random().rig(k);
    f.sounds();
    f.play_game();
}

TEST(Settlement, PaysByTheTableAndKeepsTheBook) {
    const Settle cases[] = {
        {"2 spots 1 hit", 2, 1, 1, 1, 0, 1, false, 0, "Lose"},
        {"2 spots 1 hit at night", 2, 1, 1, 1, 0, 2, false, 0, "Ghostly"},
        {"4 spots 2 hits returns the stake", 4, 2, 3, 1, 0, 1, true, 3, "Win"},
        {"10 spots 9 hits", 10, 9, 1, 1, 0, 1, true, 500, "WinJackpot"},
        {"10 spots 10 hits", 10, 10, 1, 1, 0, 1, true, 1000, "WinJackpot"},
        {"10 spots 2 hits", 10, 2, 1, 1, 0, 1, false, 0, "Lose"},
        {"10 spots 0 hits", 10, 0, 2, 5, 0, 1, false, 0, "Lose"},
        {"9 spots 8 hits is no jackpot", 9, 8, 1, 1, 0, 1, true, 500, "Win"},
        {"6 spots 6 hits with two eggs", 6, 6, 1, 25, 2, 1, true, 600, "WinJackpot"},
        {"5 spots 3 hits with three eggs", 5, 3, 2, 10, 3, 2, true, 32, "Win"},
        {"one cracked egg pays single", 3, 3, 1, 1, 1, 1, true, 16, "Win"},
        {"a loss with three eggs", 8, 2, 1, 50, 3, 1, false, 0, "Lose"},
        {"a loss with one egg is no bonus loss", 4, 1, 1, 1, 1, 1, false, 0, "Lose"},
        {"a loss with two eggs", 7, 2, 1, 1, 2, 1, false, 0, "Lose"},
        // Each row from its lowest paying count (a win, even when it pays
        // the stake back or less) and the count below it; the jackpot
        // sound from the row's jackpot count, and not one hit before it.
        {"2 spots 2 hits", 2, 2, 1, 1, 0, 1, true, 10, "Win"},
        {"3 spots 2 hits", 3, 2, 1, 1, 0, 1, true, 3, "Win"},
        {"3 spots 1 hit", 3, 1, 1, 1, 0, 1, false, 0, "Lose"},
        {"4 spots 1 hit", 4, 1, 1, 1, 0, 1, false, 0, "Lose"},
        {"5 spots 2 hits pays one coin", 5, 2, 1, 1, 0, 1, true, 1, "Win"},
        {"5 spots 1 hit", 5, 1, 1, 1, 0, 1, false, 0, "Lose"},
        {"6 spots 3 hits", 6, 3, 1, 1, 0, 1, true, 2, "Win"},
        {"6 spots 2 hits", 6, 2, 1, 1, 0, 1, false, 0, "Lose"},
        {"6 spots 5 hits is no jackpot", 6, 5, 1, 50, 0, 1, true, 70, "Win"},
        {"7 spots 3 hits pays one coin", 7, 3, 1, 1, 0, 1, true, 1, "Win"},
        {"7 spots 2 hits", 7, 2, 1, 1, 0, 1, false, 0, "Lose"},
        {"7 spots 6 hits is no jackpot", 7, 6, 1, 1, 0, 1, true, 270, "Win"},
        {"7 spots 7 hits", 7, 7, 1, 1, 0, 1, true, 1000, "WinJackpot"},
        {"8 spots 3 hits pays one coin", 8, 3, 1, 1, 0, 1, true, 1, "Win"},
        {"8 spots 7 hits is no jackpot", 8, 7, 1, 1, 0, 1, true, 200, "Win"},
        {"8 spots 8 hits", 8, 8, 1, 1, 0, 1, true, 1000, "WinJackpot"},
        {"9 spots 4 hits pays one coin", 9, 4, 1, 1, 0, 1, true, 1, "Win"},
        {"9 spots 3 hits", 9, 3, 1, 1, 0, 1, false, 0, "Lose"},
        {"9 spots 9 hits", 9, 9, 1, 1, 0, 1, true, 1000, "WinJackpot"},
        {"10 spots 4 hits pays one coin", 10, 4, 1, 1, 0, 1, true, 1, "Win"},
        {"10 spots 3 hits", 10, 3, 1, 1, 0, 1, false, 0, "Lose"},
        {"10 spots 8 hits is no jackpot", 10, 8, 1, 1, 0, 1, true, 250, "Win"},
    };
    for (const Settle& c : cases) {
        GameFixture f(c.theme == 2 ? "[prefs]\ntheme=2\n" : "");
        f.press(obj::Play);  // the gift, so that the book starts at 100
        f.back();
        f.relaunch();
        f.s().denom = c.denom;
        const double credit0 = 100;
        play_rigged(f, c);
        const double coin = c.denom / 100.0;
        const double stake = c.bet * coin;
        const double won = c.paid * coin;
        const State& s = f.s();
        const std::string file = f.file();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.hit, c.hits);
        EXPECT_EQ(s.paid, c.paid);
        EXPECT_NEAR(s.credit, credit0 - stake + won, 1e-9);
        EXPECT_EQ(s.wins, c.win ? 1 : 0);
        EXPECT_EQ(s.losses, c.win ? 0 : 1);
        EXPECT_NEAR(s.overall, won - stake, 1e-9);
        EXPECT_NEAR(s.ball[c.spots], won - stake, 1e-9);
        EXPECT_EQ(s.bestwin, won);
        EXPECT_EQ(s.zerohits, c.hits == 0 ? 1 : 0);
        EXPECT_EQ(s.ball10games, c.spots == 10 ? 1 : 0);
        for (int h = 0; h <= 10; ++h) {
            const bool counted = c.spots == 10 && h == c.hits && (c.win || h == 0);
            EXPECT_EQ(s.ball10h[h], counted ? 1 : 0) << h;
        }
        const int mult = c.eggs_cracked == 2 ? 4 : c.eggs_cracked == 3 ? 8 : 1;
        EXPECT_EQ(s.egg1, c.win ? mult : (c.eggs_cracked == 2 ? 4 : c.eggs_cracked == 3 ? 8 : c.eggs_cracked));
        EXPECT_EQ(s.bonus4, c.win && mult == 4 ? 1 : 0);
        EXPECT_EQ(s.bonus8, c.win && mult == 8 ? 1 : 0);
        EXPECT_EQ(s.bonuswins, c.win && mult > 1 ? 1 : 0);
        EXPECT_NEAR(s.bonuscredits, c.win && mult > 1 ? won : 0, 1e-9);
        EXPECT_EQ(s.bonuslosses, !c.win && c.eggs_cracked >= 2 ? 1 : 0);
        const std::vector<std::string> heard = f.sounds();
        EXPECT_NE(std::find(heard.begin(), heard.end(), c.sound), heard.end());
        // The file holds what memory holds.
        EXPECT_EQ(ini_value(file, "fakemoney", "credit"), s.credit);
        EXPECT_EQ(ini_value(file, "fakemoney", "overall"), s.overall);
        EXPECT_EQ(ini_value(file, "stats", "ball" + std::to_string(c.spots)), s.ball[c.spots]);
        if (c.win) {
            EXPECT_EQ(ini_value(file, "fakemoney", "wins"), 1);
            EXPECT_EQ(ini_value(file, "fakemoney", "bonus8"), s.bonus8);  // written after every win
            EXPECT_FALSE(ini_has(file, "fakemoney", "losses"));
        } else {
            EXPECT_EQ(ini_value(file, "fakemoney", "losses"), 1);
            EXPECT_EQ(ini_value(file, "fakemoney", "bonuslosses"), s.bonuslosses);
            EXPECT_FALSE(ini_has(file, "fakemoney", "wins"));
        }
        // The end of the game.
        EXPECT_EQ(s.ispicking, 0);
        EXPECT_EQ(s.runthru, 0);
        EXPECT_EQ(s.eggs, 0);
        EXPECT_EQ(s.gameover, 1);
        EXPECT_EQ(f.g().count(obj::Crown), 1);
        for (int i = 1; i <= 20; ++i) EXPECT_EQ(s.z[i], 0);
    }
}

// Money is never rounded to the cent: a balance with a fraction of a cent
// keeps that fraction through a lost game and a won one, in memory and in
// the file.
TEST(Settlement, ABalanceKeepsItsFractionOfACent) {
    GameFixture f("[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=100.0055\n");
    play_rigged(f, {"a loss", 2, 1, 1, 1, 0, 1, false, 0, "Lose"});
    EXPECT_EQ(f.s().credit, 99.9955);
    EXPECT_EQ(ini_value(f.file(), "fakemoney", "credit"), 99.9955);
    f.relaunch();
    play_rigged(f, {"a win", 2, 2, 1, 1, 0, 1, true, 10, "Win"});
    EXPECT_EQ(f.s().credit, 100.0855);
    EXPECT_EQ(ini_value(f.file(), "fakemoney", "credit"), 100.0855);
}

TEST(Settlement, AGameWritesEachGroupInOneOpening) {
    GameFixture f;
    f.to_table();
    f.mark({1, 2});
    const int before = f.saves();
    f.play_game();
    EXPECT_EQ(f.saves(), before + 2);  // the stake at START, the outcome at the settlement
}

TEST(Settlement, APayoutEqualToTheBestWinLeavesIt) {
    GameFixture f("[prefs]\nfirstlaunch=3\n[fakemoney]\ncredit=50\nbestwin=0.1\n");
    play_rigged(f, {"2 spots 2 hits", 2, 2, 1, 1, 0, 1, true, 10, "Win"});
    EXPECT_EQ(f.s().bestwin, 0.1);
}

TEST(StartRoll, TopsUpALowBalanceBeforeTheStake) {
    struct Case {
        double credit;
        int bet, denom;
        double after, coins;
    };
    for (const Case c : {Case{5.99, 1, 1, 105.98, 10598}, {6, 1, 1, 5.99, 599}, {4, 10, 50, 99, 198}}) {
        GameFixture f("[prefs]\nfirstlaunch=2\ndenom=" + std::to_string(c.denom) +
                      "\n[fakemoney]\ncredit=" + rt::exact_number_text(c.credit) + "\n");
        f.to_table();
        f.mark({1, 2}, c.bet);
        f.press(obj::StartRoll);
        EXPECT_EQ(f.s().credit, c.after) << c.credit;  // exactly, as written
        EXPECT_EQ(ini_value(f.file(), "fakemoney", "credit"), f.s().credit);
        EXPECT_EQ(f.s().credits, c.coins) << c.credit;
    }
}

TEST(StartRoll, RefusesWithoutABetOrTwoSpotsAndWhileAGameRuns) {
    GameFixture f;
    f.to_table();
    f.sounds();
    f.press(obj::StartRoll);  // bet 0
    f.press(obj::BetOne);
    f.press(obj::normal(1));
    f.press(obj::StartRoll);  // one spot
    EXPECT_EQ(f.s().ispicking, 0);
    EXPECT_EQ(f.g().first(obj::StartRoll)->frame(), 0);
    f.press(obj::normal(2));
    f.sounds();
    f.press(obj::StartRoll);
    EXPECT_EQ(f.s().ispicking, 1);
    const double credit = f.s().credit;
    f.step(100);
    f.press(obj::StartRoll);  // during the draw
    // A press in the step that ends the draw, one step before the settlement.
    const rt::Instance* start = f.g().first(obj::StartRoll);
    ASSERT_TRUE(f.until([&] { return f.s().marked == 20 && start->alarm_left(0) == 1; }));
    f.sounds();
    f.press(obj::StartRoll);
    EXPECT_EQ(f.s().gameover, 1);
    EXPECT_EQ(f.s().ispicking, 1);
    EXPECT_EQ(f.s().credit, credit);
    EXPECT_TRUE(f.sounds().empty());
    f.step();
    EXPECT_EQ(f.s().ispicking, 0);
    // Live at once after the settlement, with the same bet and spots.
    f.press(obj::StartRoll);
    EXPECT_EQ(f.s().ispicking, 1);
    EXPECT_EQ(f.s().bet, 1);
    EXPECT_EQ(f.s().numberspicked, 2);
}

TEST(StartRoll, LeavingDuringAGameAbandonsItAndTheNextDrawsTwenty) {
    GameFixture f;
    f.to_table();
    f.mark({1, 2});
    f.press(obj::StartRoll);
    const double credit = f.s().credit;
    f.step(200);
    ASSERT_GT(f.s().marked, 2);
    f.press(obj::HomeButton);
    EXPECT_EQ(f.s().credit, credit);  // the stake stays taken
    EXPECT_EQ(f.s().wins + f.s().losses, 0);
    f.press(obj::Play);
    f.press(obj::Go);
    f.mark({1, 2});
    f.play_game();
    EXPECT_EQ(f.s().wins + f.s().losses, 1);
    EXPECT_EQ(f.g().count(obj::Bs1, obj::Bs80), 20);
}

TEST(StartRoll, TheFirstGameOfAVisitRunsNoCleanUp) {
    GameFixture f;
    f.to_table();
    f.mark({1, 2});
    f.press(obj::StartRoll);
    EXPECT_EQ(f.g().first(obj::StartRoll)->alarm_left(9), -1);
    ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }));
    f.press(obj::StartRoll);
    EXPECT_EQ(f.g().first(obj::StartRoll)->alarm_left(9), 1);
    EXPECT_EQ(f.g().count(obj::Crown), 0);
    EXPECT_EQ(f.s().hit, 0);
    for (int k = 1; k <= 80; ++k) EXPECT_LE(f.s().n[k], 1);
}

// Chi-square statistic of observed counts against expected ones.
double chi_square(const std::vector<double>& observed, const std::vector<double>& expected) {
    double x = 0;
    for (std::size_t i = 0; i < observed.size(); ++i)
        x += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    return x;
}

double choose(int n, int k) {
    double r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

// With fixed seeds the statistics are fixed too; the limits are the 99.9%
// points of the chi-square distribution for the degrees of freedom used.
TEST(Fairness, NumbersAndTenSpotHitsFollowTheirDistributions) {
    GameFixture f;
    f.to_table();
    f.s().speedpick = 3;
    f.mark({3, 14, 25, 36, 47, 58, 69, 70, 11, 80});
    const int games = 3000;
    std::vector<double> drawn(81, 0), hits(11, 0);
    for (int g = 0; g < games; ++g) {
        f.press(obj::StartRoll);
        // Read the record at the end of the draw: the settlement clears it.
        ASSERT_TRUE(f.until([&] { return f.s().gameover == 1; }, 1000));
        for (int i = 1; i <= 20; ++i) drawn[static_cast<std::size_t>(f.s().z[i])] += 1;
        hits[static_cast<std::size_t>(f.s().hit)] += 1;
        f.step();
    }
    std::vector<double> obs(drawn.begin() + 1, drawn.end()), exp(80, games * 20.0 / 80);
    EXPECT_LT(chi_square(obs, exp), 124.8);  // 79 degrees of freedom

    // Hits of a ten-spot game: hypergeometric, 20 drawn of 80 with 10 marked.
    std::vector<double> p(11);
    for (int h = 0; h <= 10; ++h) p[static_cast<std::size_t>(h)] = choose(10, h) * choose(70, 20 - h) / choose(80, 20);
    // Pool the rare top counts (6 and more) into one bin.
    std::vector<double> o, e;
    double o_tail = 0, e_tail = 0;
    for (int h = 0; h <= 10; ++h) {
        if (h < 6) {
            o.push_back(hits[static_cast<std::size_t>(h)]);
            e.push_back(games * p[static_cast<std::size_t>(h)]);
        } else {
            o_tail += hits[static_cast<std::size_t>(h)];
            e_tail += games * p[static_cast<std::size_t>(h)];
        }
    }
    o.push_back(o_tail);
    e.push_back(e_tail);
    EXPECT_LT(chi_square(o, e), 22.5);  // 6 degrees of freedom
}

TEST(LongRun, EveryGameKeepsTheBooksStraight) {
    GameFixture f;
    f.to_table();
    std::mt19937 pick(99);
    int games = 0;
    for (int round = 0; round < 1500; ++round) {
        State& s = f.s();
        // Change the bet (the first press after a game also frees the board).
        f.press(pick() % 2 ? obj::BetOne : obj::BetMax);
        if (pick() % 5 == 0) f.press(obj::SpeedPick);
        if (pick() % 3 == 0) {
            f.press(obj::Erase);
            const int want = 2 + static_cast<int>(pick() % 9);
            while (s.numberspicked < want) f.press(obj::normal(1 + static_cast<int>(pick() % 80)));
        }
        if (pick() % 4 == 0) {
            f.press(obj::QuickPick);
            ASSERT_TRUE(f.until([&] { return s.shuffleup == 0; }, 500));
        }
        if (s.numberspicked < 2) continue;
        f.press(obj::StartRoll);
        // Twenty distinct numbers, seen at the end of the draw.
        ASSERT_TRUE(f.until([&] { return s.gameover == 1; }, 2000));
        std::set<int> numbers(s.z + 1, s.z + 21);
        EXPECT_EQ(numbers.size(), 20u);
        EXPECT_EQ(numbers.count(0), 0u);
        ASSERT_TRUE(f.until([&] { return s.ispicking == 0; }, 10));
        ++games;
        int marked = 0;
        for (int k = 1; k <= 80; ++k) marked += s.n[k] == 1 || s.n[k] == 2;
        ASSERT_EQ(s.numberspicked, marked);
        ASSERT_GE(s.credit, 0);
        ASSERT_EQ(s.wins + s.losses, games);
        double by_spots = 0;
        for (int k = 2; k <= 10; ++k) by_spots += s.ball[k];
        ASSERT_NEAR(s.overall, by_spots, 1e-6);
        const std::string file = f.file();
        ASSERT_EQ(ini_value(file, "fakemoney", "credit"), s.credit);
        ASSERT_EQ(ini_value(file, "fakemoney", "overall"), s.overall);
    }
    EXPECT_GT(games, 1000);
}

}  // namespace
}  // namespace keno::test
