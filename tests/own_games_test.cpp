// The player's own games: the record of a settled game, its file and its
// damaged lines, and the history page's second view.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/own_games.hpp"
#include "core/text.hpp"
#include "runtime/headless/headless_platform.hpp"
#include "runtime/memory_storage.hpp"
#include "screens/controller_history.hpp"
#include "screens/own_games_page.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

OwnGame sample(int paid = 0, int coin = 25) {
    OwnGame g;
    g.time = 1767225600 + 3600 * 13 + 60 * 5;  // 1 JAN 13:05
    g.coin = coin;
    g.bet = 3;
    g.marks = {1, 2, 3};
    for (int i = 0; i < 20; ++i) g.draw[static_cast<std::size_t>(i)] = 80 - i;  // 80 down to 61
    g.draw[19] = 2;                                                             // one hit
    g.eggs = {79, 40, 41};                                                      // one cracked
    g.hits = 1;
    g.paid = paid;
    return g;
}

const std::string kLine =
    "game1=time=1767272700;coin=25;bet=3;marks=1,2,3;draw=80,79,78,77,76,75,74,73,72,71,70,69,68,67,66,65,64,63,"
    "62,2;eggs=79,40,41;hits=1;paid=0";

TEST(OwnGames, TextReadsBackAndFigures) {
    OwnGames kept;
    kept.add(sample());
    EXPECT_EQ(kept.text(), "[games]\n" + kLine + "\n");
    kept.add(sample(30));
    const OwnGames back = OwnGames::parse(kept.text());
    ASSERT_EQ(back.games().size(), 2u);
    EXPECT_EQ(back.games()[0], sample());
    EXPECT_EQ(back.games()[1], sample(30));
    EXPECT_EQ(sample().cracked(), 1);
    EXPECT_DOUBLE_EQ(sample().net(), -0.75);
    EXPECT_DOUBLE_EQ(sample(30).net(), 6.75);
    EXPECT_DOUBLE_EQ(back.net(), 6);
    EXPECT_EQ(game_time_text(sample().time), "1 JAN 13:05");
    EXPECT_EQ(game_time_text(1798761599), "31 DEC 23:59");  // the last minute of 2026
    EXPECT_EQ(game_time_text(951782400), "29 FEB 00:00");   // 2000, a leap year
    for (int i = 0; i < 105; ++i) kept.add(sample(i));
    EXPECT_EQ(kept.games().size(), OwnGames::kKept);
    EXPECT_EQ(kept.games().front().paid, 5);  // the oldest went first
}

// The record made from a settled table: kept when its figures agree, none
// when an egg stands off the board, on a mark or on another egg's spot.
TEST(OwnGames, TheRecordOfATableOnlyWhenItsFiguresAgree) {
    State s{};
    s.denom = 25;
    s.bet = 3;
    for (int k : {1, 2, 3}) s.n[k] = 1;
    for (int i = 1; i <= 20; ++i) s.z[i] = 81 - i;  // 80 down to 61
    s.z[20] = 2;                                    // one hit
    s.n[2] = 2;
    s.hit = 1;
    const struct {
        std::array<int, 3> eggs;
        bool kept;
    } cases[] = {{{79, 40, 41}, true},  {{80, 4, 41}, true},  {{0, 40, 41}, false},
                 {{79, 40, 81}, false}, {{79, 3, 41}, false}, {{79, 40, 40}, false}};
    for (const auto& c : cases) {
        const std::optional<OwnGame> g = own_game_of(s, c.eggs, 1767225600);
        EXPECT_EQ(g.has_value(), c.kept) << c.eggs[0] << "," << c.eggs[1] << "," << c.eggs[2];
        if (g) {
            EXPECT_EQ(g->marks, (std::vector<int>{1, 2, 3}));
        }
    }
}

// A damaged line is skipped and counted; the good lines around it stay.
TEST(OwnGames, DamagedLinesAreSkippedAndTheGoodOnesKept) {
    auto with = [](std::string what, const std::string& is) {
        std::string line = kLine;
        const std::size_t at = line.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return line.replace(at, what.size(), is);
    };
    const std::string bad[] = {
        "game2=nonsense",
        with("coin=25", "coin=3"),              // no such coin
        with("bet=3", "bet=11"),                // more than the table takes
        with("marks=1,2,3", "marks=1"),         // one mark cannot be played
        with("marks=1,2,3", "marks=3,2,1"),     // marks are kept rising
        with(";hits=1", ";hits=2"),             // the hits do not match the draw
        with(",62,2;", ",62,80;"),              // a number drawn twice
        with(",62,2;", ";"),                    // nineteen numbers
        with("eggs=79,40,41", "eggs=79,40,1"),  // an egg on a marked spot
        with("eggs=79,40,41", "eggs=79,40,0"),  // an egg off the board, either side
        with("eggs=79,40,41", "eggs=79,40,81"),
        with("eggs=79,40,41", "eggs=79,40,40"),  // two eggs on one spot
        with(",62,2;", ",62,81;"),               // a number off the board
        with(";paid=0", ";paid=-4"),
        with(";paid=0", ""),                // a field missing
        with(";paid=0", ";paid=0;paid=0"),  // a field twice
        with("time=1767272700", "time=soon"),
    };
    rt::HeadlessPlatform quiet(0, true);
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        int damaged = 0;
        const OwnGames g = OwnGames::parse("[games]\n" + kLine + "\n" + line + "\n" + kLine + "\n", &damaged);
        EXPECT_EQ(damaged, 1);
        EXPECT_EQ(g.games().size(), 2u);
    }
    int damaged = 0;
    EXPECT_TRUE(OwnGames::parse("game1=nothing before the section\n[other]\n" + kLine + "\n", &damaged).empty());
    EXPECT_EQ(damaged, 3);
}

TEST(GamesFile, MissingDamagedAndUnreadableFiles) {
    rt::HeadlessPlatform quiet(0, true);
    {
        rt::MemoryStorage f;
        const std::string damaged = "[games]\ngame1=broken\n" + kLine + "\n";
        f.files["games.ini"] = damaged;
        f.files["savedata.ini"] = "[fakemoney]\ncredit=7\n";
        rt::HeadlessPlatform p(0, true);
        GamesFile g(f, p);
        EXPECT_EQ(g.games().games().size(), 1u);
        // The file as it was is kept aside before the damaged line goes at
        // the next write; the file itself is not touched yet.
        EXPECT_EQ(f.writes, 1);
        EXPECT_EQ(f.files["games.ini.damaged"], damaged);
        EXPECT_EQ(f.files["games.ini"], damaged);
        EXPECT_EQ(p.warnings.size(), 1u);
        g.record(sample(9));
        EXPECT_EQ(f.files["games.ini"].find("broken"), std::string::npos);
        const OwnGames back = OwnGames::parse(f.files["games.ini"]);
        EXPECT_EQ(std::vector<OwnGame>(back.games().begin(), back.games().end()),
                  (std::vector<OwnGame>{sample(), sample(9)}));
        EXPECT_EQ(f.files["savedata.ini"], "[fakemoney]\ncredit=7\n");
        g.clear();
        EXPECT_EQ(f.files["games.ini"], "[games]\n");
    }
    {
        // Unreadable: kept in memory, never written over.
        rt::MemoryStorage f;
        f.unreadable = true;
        rt::HeadlessPlatform p(0, true);
        GamesFile g(f, p);
        g.record(sample());
        EXPECT_EQ(g.games().games().size(), 1u);
        EXPECT_EQ(f.writes, 0);
        EXPECT_EQ(p.warnings.size(), 1u);
    }
}

class OwnGamesInPlay : public ::testing::Test {
protected:
    GameFixture f{"[prefs]\nfirstlaunch=1\nspeedpick=3\ndenom=25\n[fakemoney]\ncredit=50\n"};
    void play(std::initializer_list<int> marks, int games) {
        f.to_table();
        f.mark(marks, 2);
        for (int i = 0; i < games; ++i) f.play_game();
    }
    void to_history() {
        f.press(obj::HomeButton);
        f.press(obj::Info);
        f.press(obj::HistoryButton);
        ASSERT_EQ(f.g().room_name(), "HistoryRoom");
    }
};

// Each settlement keeps the game as it ended, in one write of games.ini,
// with the headless clock's time; the next launch reads it back.
TEST_F(OwnGamesInPlay, EverySettlementKeepsTheGameAsItEnded) {
    f.platform().clock = 1767225600 + 86400 * 40 + 3600 * 9;  // 10 FEB 09:00
    f.to_table();
    f.mark({5, 6, 7}, 2);
    f.press(obj::StartRoll);
    ASSERT_TRUE(f.until([&] { return f.s().gameover == 1; }, 1000));
    const Draw draw = *draw_of(f.s().z);
    ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }, 10));
    ASSERT_EQ(f.g().games.games().games().size(), 1u);
    const OwnGame& g = f.g().games.games().games().back();
    EXPECT_EQ(game_time_text(g.time), "10 FEB 09:00");
    EXPECT_EQ(g.coin, 25);
    EXPECT_EQ(g.bet, 2);
    EXPECT_EQ(g.marks, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(g.draw, draw);
    EXPECT_EQ(g.hits, f.s().hit);
    EXPECT_EQ(g.paid, f.s().paid);
    int cracked = 0;
    for (int e : g.eggs) {
        EXPECT_EQ(f.s().n[e] == 1 || f.s().n[e] == 2, false) << "egg " << e << " on a marked spot";
        cracked += f.s().e[e];
    }
    EXPECT_EQ(g.cracked(), cracked);
    EXPECT_EQ(f.g().count(obj::Egg), 3);
    EXPECT_EQ(f.file().find("marks="), std::string::npos);
    f.relaunch();
    ASSERT_EQ(f.g().games.games().games().size(), 1u);
    EXPECT_EQ(f.g().games.games().games().back().draw, draw);
}

// An egg on any spot is kept with the game, the board's corners too.
TEST_F(OwnGamesInPlay, EggsOnTheCornersAreKept) {
    for (const std::array<int, 3> eggs : {std::array<int, 3>{1, 80, 10}, {71, 2, 79}}) {
        GameFixture g{"[prefs]\nfirstlaunch=1\nspeedpick=3\ndenom=25\n[fakemoney]\ncredit=50\n"};
        g.to_table();
        g.mark({5, 6, 7}, 1);
        for (int e : eggs) g.g().random().rig(e);
        for (int b = 21; b <= 40; ++b) g.g().random().rig(b);
        g.press(obj::StartRoll);
        ASSERT_TRUE(g.until([&] { return g.s().gameover == 1 && g.s().ispicking == 0; }, 1000));
        ASSERT_EQ(g.g().games.games().games().size(), 1u) << eggs[0];
        std::vector<int> kept(g.g().games.games().games().back().eggs.begin(),
                              g.g().games.games().games().back().eggs.end());
        std::vector<int> want(eggs.begin(), eggs.end());
        std::sort(kept.begin(), kept.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(kept, want);
    }
}

// The second view of the history page: the list, latest first, ten a page,
// with the net of all; a touch on a row shows that game's board; CLEAR's
// YES forgets the games with the draws.
TEST_F(OwnGamesInPlay, TheHistoryPageShowsThemAndClearForgetsThem) {
    play({1, 2}, 12);
    to_history();
    EXPECT_FALSE(f.shows("MY GAMES"));
    EXPECT_FALSE(f.g().first(obj::OwnGamesMore)->visible);
    f.press(obj::HistoryView);
    EXPECT_TRUE(f.shows("MY GAMES"));
    EXPECT_FALSE(f.shows("DRAW HISTORY"));
    EXPECT_EQ(f.g().first(obj::HistoryView)->frame(), 1);
    const OwnGames& kept = f.g().games.games();
    EXPECT_TRUE(f.shows("THE LAST 12 GAMES, THE LATEST FIRST. NET " + money_text(kept.net())));
    EXPECT_TRUE(f.shows("PAGE 1 OF 2"));
    EXPECT_TRUE(f.g().first(obj::OwnGamesMore)->visible);

    // The top row is the latest game; on page 2 the two oldest.
    f.press(obj::OwnGameRow);
    ASSERT_EQ(f.g().count(obj::OwnGameBoard), 1);
    const OwnGame shown = static_cast<OwnGameBoard*>(f.g().first(obj::OwnGameBoard))->game;
    EXPECT_EQ(shown, kept.games().back());
    EXPECT_TRUE(f.shows("GAME OF 1 JAN 00:00"));
    f.back();  // closes the board only
    EXPECT_EQ(f.g().count(obj::OwnGameBoard), 0);
    EXPECT_EQ(f.g().room_name(), "HistoryRoom");
    f.press(obj::OwnGamesMore);
    EXPECT_TRUE(f.shows("PAGE 2 OF 2"));
    const auto rows = [&] {
        int n = 0;
        f.g().for_each(obj::OwnGameRow, [&](rt::Instance& r) {
            if (own_games_list(f.g())->game_on_row(static_cast<OwnGameRow&>(r).row)) ++n;
        });
        return n;
    };
    EXPECT_EQ(rows(), 2);
    f.press(obj::OwnGameRow);
    EXPECT_EQ(static_cast<OwnGameBoard*>(f.g().first(obj::OwnGameBoard))->game, kept.games()[1]);
    f.press(obj::OwnGameClose);
    EXPECT_EQ(f.g().count(obj::OwnGameBoard), 0);

    f.press(obj::HistoryClear);
    f.press(obj::ClearYes);
    EXPECT_TRUE(f.g().games.games().empty());
    EXPECT_TRUE(f.g().history.history().empty());
    EXPECT_TRUE(f.shows("NO SETTLED GAMES KEPT YET"));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(f.g().first(obj::HistoryClear)->frame(), 1);
    f.press(obj::OwnGameRow);  // an empty row takes no press
    EXPECT_EQ(f.g().count(obj::OwnGameBoard), 0);
    f.relaunch();
    EXPECT_TRUE(f.g().games.games().empty());
}

}  // namespace
}  // namespace keno::test
