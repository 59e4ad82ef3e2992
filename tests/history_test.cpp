// The draw history: its file format, its damaged forms, and its place beside
// the save file.
#include <gtest/gtest.h>

#include <fstream>

#include "core/history.hpp"
#include "runtime/headless/headless_platform.hpp"
#include "runtime/memory_storage.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

// Checks past draws at three levels: as text through parse, read and text, then in a HistoryFile
// over memory storage, then in the running game with files on disk. Draws go in through add,
// record or a played game, and the tests compare what is held in memory with what the file says.
// The strict parse also serves as the check that a written file is whole. numbers_from supplies
// draws of twenty different numbers from 1 to 80, because its steps of 3 span only 57 before they
// could meet again: first 105 starts at 25, reaches 79 and wraps to 2.
Draw numbers_from(int first) {
    Draw d{};
    for (int i = 0; i < 20; ++i) d[static_cast<std::size_t>(i)] = (first - 1 + 3 * i) % 80 + 1;
    return d;
}

const std::string kGame = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20";

// The three draws start at 7, 14 and 21, so a lost or swapped game would show in the comparison.
TEST(DrawHistory, TextReadsBackTheSameGamesInOrder) {
    DrawHistory h;
    for (int g = 1; g <= 3; ++g) h.add(numbers_from(g * 7));
    const std::string text = h.text();
    // Ten characters for the section line with its newline and six for the first key: numbering
    // starts at 1.
    EXPECT_EQ(text.substr(0, 16), "[history]\ngame1=");
    const auto back = DrawHistory::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->games(), h.games());
    // An empty text is a valid history without games, whereas a refused text gives no result at
    // all.
    EXPECT_TRUE(DrawHistory::parse("")->empty());
    // Line ends of another system, comments and blank lines are fine.
    const auto crlf = DrawHistory::parse("; kept draws\r\n[history]\r\n\r\ngame1=" + kGame + "\r\n");
    ASSERT_TRUE(crlf);
    EXPECT_EQ(crlf->games().size(), 1u);
}

// parse is all or nothing: one bad line refuses the whole text. read, tested further down, keeps
// the good lines instead.
TEST(DrawHistory, DamagedTextsReadAsNothing) {
    const std::string more = kGame + ",21";
    const std::string fewer = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19";
    const char* cases[] = {
        "game1=1,2",           // no section
        "[stats]\ngame1=",     // another section
        "[history]\ngame2=",   // numbered from 2
        "[history]\nrubbish",  // no key
        "\x01\x02\xff",        // not text
    };
    for (const char* c : cases) EXPECT_FALSE(DrawHistory::parse(c)) << c;
    // Each list follows a good section line and key, so the list alone causes the refusal. With
    // ",1" added there are twenty numbers again, and just the repeated 1 is wrong; a good list
    // with a trailing comma is refused too.
    const std::string lists[] = {
        more,          fewer,
        fewer + ",1",  // a number twice
        fewer + ",0",  // out of range
        fewer + ",81", fewer + ",-4", fewer + ",x", fewer + ",", kGame + ",", fewer + ",2.5", "",
    };
    for (const std::string& l : lists) EXPECT_FALSE(DrawHistory::parse("[history]\ngame1=" + l)) << l;
}

// A damaged line drops only itself: every game line that reads well is kept,
// in file order, whatever its number.
TEST(DrawHistory, ADamagedLineDropsOnlyItself) {
    // The text to read, with the number of games kept and of lines counted as damaged.
    struct Case {
        std::string text;
        std::size_t games, damaged;
    };
    const std::string g = "=" + kGame + "\n";
    // A foreign section costs its header as well as its lines: in the [stats] case the header and
    // game2 make 2 damaged, while game1 and game3 are kept. A gap in the numbers costs nothing,
    // but game0, game-1 and gamex are not valid keys.
    const Case cases[] = {
        {"[history]\ngame1" + g + "game2=1,2,3\ngame3" + g, 2, 1},
        {"[history]\ngame1" + g + "game3" + g, 2, 0},  // a gap
        {"[history]\nrubbish\ngame1" + g + "\x01\xff\n", 1, 2},
        {"game1" + g + "[history]\ngame2" + g, 1, 1},  // before the section
        {"[history]\ngame1" + g + "[stats]\ngame2" + g + "[history]\ngame3" + g, 2, 2},
        {"[history]\ngamex" + g + "game0" + g + "game-1" + g + "game1" + g, 1, 3},
    };
    for (const Case& c : cases) {
        // Starts at a count that no case expects, so read has to set it, even to 0.
        std::size_t damaged = 99;
        const DrawHistory h = DrawHistory::read(c.text, damaged);
        EXPECT_EQ(h.games().size(), c.games) << c.text;
        EXPECT_EQ(damaged, c.damaged) << c.text;
    }
}

TEST(DrawHistory, KeepsTheLastHundredGames) {
    DrawHistory h;
    std::string text = "[history]\n";
    // The same 105 games go in by both ways, add and parse, as the limit of 100 holds for each.
    // The text repeats one draw throughout, which shows that equal draws still count as separate
    // games.
    for (int g = 1; g <= 105; ++g) {
        h.add(numbers_from(g));
        text += "game" + std::to_string(g) + "=" + kGame + "\n";
    }
    ASSERT_EQ(h.games().size(), 100u);
    // Games 1 to 5 have been dropped from the front, so the oldest one left is the sixth.
    EXPECT_EQ(h.games().front(), numbers_from(6));
    EXPECT_EQ(h.games().back(), numbers_from(105));
    EXPECT_EQ(DrawHistory::parse(text)->games().size(), 100u);
}

TEST(DrawHistory, CountsAndTheMostAndLeastDrawn) {
    DrawHistory h;
    Draw a{}, b{};
    // The two draws overlap in 11 to 20, which gives counts of 2 there, 1 for the rest of 1 to 30,
    // and 0 from 31 up.
    for (int i = 0; i < 20; ++i) {
        a[static_cast<std::size_t>(i)] = i + 1;   // 1 .. 20
        b[static_cast<std::size_t>(i)] = i + 11;  // 11 .. 30
    }
    h.add(a);
    h.add(b);
    const auto c = h.counts();
    EXPECT_EQ(c[1], 1);
    EXPECT_EQ(c[11], 2);
    EXPECT_EQ(c[20], 2);
    EXPECT_EQ(c[30], 1);
    EXPECT_EQ(c[31], 0);
    // Ties go by number.
    EXPECT_EQ(h.most_drawn(12), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 1, 2}));
    EXPECT_EQ(h.least_drawn(3), (std::vector<int>{31, 32, 33}));
    // Without games all the counts are 0, so the tie rule alone gives the lowest numbers.
    EXPECT_EQ(DrawHistory().most_drawn(2), (std::vector<int>{1, 2}));
}

// The record is counted from 1: z[1] to z[20] hold the draw and z[0] stays 0 without spoiling it.
// All zeros is no draw. The loop fills in 80 down to 61, so z[1] becomes element 0 of the result;
// copying z[6] over z[5] then puts 75 in twice.
TEST(DrawHistory, ARecordOfTwentyDifferentNumbersIsADraw) {
    int z[21] = {};
    EXPECT_FALSE(draw_of(z));
    for (int i = 1; i <= 20; ++i) z[i] = 81 - i;
    ASSERT_TRUE(draw_of(z));
    EXPECT_EQ((*draw_of(z))[0], 80);
    z[5] = z[6];
    EXPECT_FALSE(draw_of(z));
}

TEST(HistoryFile, MissingDamagedAndUnreadableFiles) {
    rt::HeadlessPlatform quiet(0, true);
    {
        rt::MemoryStorage f;
        HistoryFile h(f, quiet);
        EXPECT_TRUE(h.history().empty());
        // Opening a missing file must not create it; the first record does that.
        EXPECT_EQ(f.writes, 0);
        h.record(numbers_from(1));
        EXPECT_EQ(f.writes, 1);
        EXPECT_EQ(DrawHistory::parse(f.files["history.ini"])->games().size(), 1u);
        h.clear();
        // Clearing leaves a file with the bare section line, which still reads as an empty
        // history.
        EXPECT_EQ(f.files["history.ini"], "[history]\n");
        // count looks without adding an entry, which indexing with [] would do.
        EXPECT_EQ(f.files.count("savedata.ini"), 0u);
    }
    {
        // Damaged: the file as it was is kept aside, once, before the next
        // settlement writes the games that read well.
        rt::MemoryStorage f;
        f.files["history.ini"] = "[history]\ngame1=1,2,3";
        f.files["savedata.ini"] = "[fakemoney]\ncredit=7\n";
        rt::HeadlessPlatform p(0, true);
        HistoryFile h(f, p);
        EXPECT_TRUE(h.history().empty());
        // The one write is the copy put aside on opening; history.ini itself is not replaced until
        // a game is recorded.
        EXPECT_EQ(f.writes, 1);
        EXPECT_EQ(f.files["history.ini.damaged"], "[history]\ngame1=1,2,3");
        EXPECT_EQ(p.warnings, std::vector<std::string>{"the history file history.ini has 1 damaged line: kept it as "
                                                       "history.ini.damaged and read the 0 games that read well"});
        h.record(numbers_from(2));
        EXPECT_EQ(h.history().games().size(), 1u);
        // The strict parse accepts the file now, so the damaged line was not carried over into it.
        EXPECT_TRUE(DrawHistory::parse(f.files["history.ini"]));
        EXPECT_EQ(f.files["savedata.ini"], "[fakemoney]\ncredit=7\n");
    }
    {
        // Unreadable: kept in memory, never written over.
        rt::MemoryStorage f;
        f.unreadable = true;
        rt::HeadlessPlatform p(0, true);
        HistoryFile h(f, p);
        h.record(numbers_from(3));
        EXPECT_EQ(h.history().games().size(), 1u);
        EXPECT_EQ(f.writes, 0);
        // The failed read is reported once; recording a game afterwards adds no second warning.
        EXPECT_EQ(p.warnings.size(), 1u);
    }
    {
        // A refused write keeps the history in memory and says so.
        rt::MemoryStorage f;
        f.refuse = true;
        rt::HeadlessPlatform p(0, true);
        HistoryFile h(f, p);
        h.record(numbers_from(4));
        h.record(numbers_from(5));
        EXPECT_EQ(h.history().games().size(), 2u);
        EXPECT_FALSE(p.warnings.empty());
    }
}

// In the game: every settlement adds its draw, in draw order, to history.ini
// in one write; savedata.ini never holds it.
TEST(HistoryFile, EverySettlementWritesItsDrawOnce) {
    GameFixture f("[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=50\n");
    f.to_table();
    f.mark({1, 2, 3});
    std::vector<Draw> draws;
    for (int g = 0; g < 3; ++g) {
        // Taken afresh for each game, so the checks below place the write exactly: none by the end
        // of the draw, one by the end of the settlement.
        const int before = f.history_saves();
        f.press(obj::StartRoll);
        ASSERT_TRUE(f.until([&] { return f.s().gameover == 1; }, 1000));
        // The draw is copied while the game still shows it, before the settlement, as an
        // independent record to compare the file with.
        draws.push_back(*draw_of(f.s().z));
        EXPECT_EQ(f.history_saves(), before);
        ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }, 10));
        EXPECT_EQ(f.history_saves(), before + 1);
    }
    const auto kept = DrawHistory::parse(f.history_file());
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::vector<Draw>(kept->games().begin(), kept->games().end()), draws);
    // Searching for the bare words would catch a section, a key or a part of either in the save
    // file.
    EXPECT_EQ(f.file().find("game"), std::string::npos);
    EXPECT_EQ(f.file().find("history"), std::string::npos);
    // The next launch reads it back.
    f.relaunch();
    EXPECT_EQ(f.g().history.history().games().size(), 3u);
}

// 99 good games and one malformed line: the next settlement leaves 100.
TEST(HistoryFile, OneBadLineLeavesTheOtherGames) {
    GameFixture f("[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=50\n");
    std::string text = "[history]\n";
    for (int g = 1; g <= 100; ++g)
        text += "game" + std::to_string(g) + "=" + (g == 50 ? std::string("1,2,x") : kGame) + "\n";
    { std::ofstream(f.dir() + "/history.ini") << text; }
    // The history is read at launch, so the file has to be in place before this.
    f.relaunch();
    EXPECT_EQ(f.g().history.history().games().size(), 99u);
    f.to_table();
    f.mark({4, 5});
    f.play_game();
    const auto kept = DrawHistory::parse(f.history_file());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->games().size(), 100u);
    std::ifstream aside(f.dir() + "/history.ini.damaged");
    // The copy is compared whole, with its bad line and its good ones; the empty braces stand for
    // the end of the stream.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);
}

TEST(HistoryFile, ADamagedFileNeverTouchesTheSaveFile) {
    const std::string save = "[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=50\n";
    GameFixture f(save);
    { std::ofstream(f.dir() + "/history.ini") << "[history]\ngame1=nonsense\n"; }
    f.relaunch();
    EXPECT_TRUE(f.g().history.history().empty());
    // Counted after the relaunch, so that only writes during the following steps would show.
    const int saves = f.saves();
    const std::string before = f.file();
    f.step(5);
    EXPECT_EQ(f.saves(), saves);
    EXPECT_EQ(f.file(), before);
    f.to_table();
    f.mark({4, 5});
    f.play_game();
    // The nonsense line left no game behind, so the one just played stands alone.
    EXPECT_EQ(f.g().history.history().games().size(), 1u);
    EXPECT_TRUE(DrawHistory::parse(f.history_file()));
}

}  // namespace
}  // namespace keno::test
