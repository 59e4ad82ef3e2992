// The save file, the draw history and the own games as one: a settlement or a
// CLEAR cut short at any write leaves the next launch with the same games in
// the book, in MY GAMES and in the history; the three read the same line ends
// and take the same figures as damage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/journal.hpp"
#include "runtime/headless/headless_platform.hpp"
#include "runtime/memory_storage.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

const std::string kSave = "[prefs]\nfirstlaunch=1\nspeedpick=3\ndenom=25\n[fakemoney]\ncredit=50\n";

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a launch shows of the games played: the book's count, MY GAMES and
// the history, which must agree game for game.
void expect_agree(GameFixture& f, const std::string& what) {
    const std::size_t book = static_cast<std::size_t>(f.s().wins + f.s().losses);
    const DrawHistory& history = f.g().history.history();
    const OwnGames& own = f.g().games.games();
    EXPECT_EQ(history.games().size(), book) << what;
    EXPECT_EQ(own.games().size(), book) << what;
    for (std::size_t i = 0; i < std::min(history.games().size(), own.games().size()); ++i)
        EXPECT_EQ(history.games()[i], own.games()[i].draw) << what << ", game " << i + 1;
}

struct Book {
    double credit = 0, overall = 0, wins = 0, losses = 0;
    bool operator==(const Book&) const = default;
};
Book book_of(const State& s) { return {s.credit, s.overall, s.wins, s.losses}; }

// The same games as a session that was never killed: the book and the two
// list files byte for byte.
struct Played {
    Book book;
    std::string history, games;
};
Played played(GameFixture& f) { return {book_of(f.s()), f.history_file(), read_file(f.dir() + "/games.ini")}; }

void play_games(GameFixture& f, int games) {
    for (int i = 0; i < games; ++i) f.play_game();
}

// A third game whose writes (its stake at START, then the journal, the book,
// the history and the own games) stop after 0, 1, ... of them; a next launch
// that is itself killed after 0, 1, ... of its own writes; and a last launch.
// Each shows the two games before it or all three, everywhere alike.
TEST(ThreeFiles, AKillAtAnyWriteOfASettlementLeavesThemAgreeing) {
    GameFixture ref(kSave);
    ref.to_table();
    ref.mark({3, 4, 5}, 2);
    play_games(ref, 2);
    const Played two = played(ref);
    play_games(ref, 1);
    const Played three = played(ref);
    ASSERT_NE(two.book, three.book);

    for (int kill = 0; kill <= 6; ++kill) {
        for (int again = 0; again <= 5; ++again) {
            const std::string what = "killed after " + std::to_string(kill) + " writes of the game, then after " +
                                     std::to_string(again) + " of the next start";
            GameFixture f(kSave);
            f.to_table();
            f.mark({3, 4, 5}, 2);
            play_games(f, 2);
            f.die_after(kill);
            f.play_game();
            f.relaunch_dying_after(again);
            expect_agree(f, what);
            f.relaunch();
            expect_agree(f, what + ", then whole");
            // Once the journal is written (the stake comes first), the game
            // counts everywhere; before it, nowhere.
            const Played& want = kill >= 2 ? three : two;
            EXPECT_EQ(f.history_file(), want.history) << what;
            EXPECT_EQ(read_file(f.dir() + "/games.ini"), want.games) << what;
            if (kill == 1) {
                // The stake alone was taken.
                EXPECT_EQ(f.s().wins + f.s().losses, two.book.wins + two.book.losses) << what;
                EXPECT_EQ(f.s().overall, two.book.overall) << what;
            } else {
                EXPECT_EQ(book_of(f.s()), want.book) << what;
            }
            // And the launch after that has nothing left to finish.
            const int history_writes = f.history_saves();
            const Book now = book_of(f.s());
            f.relaunch();
            EXPECT_EQ(f.history_saves(), history_writes) << what;
            EXPECT_EQ(book_of(f.s()), now) << what;
        }
    }
}

// CLEAR writes the journal, then empties the history and the own games: cut
// short anywhere, both are kept or both are gone, and the book stays.
TEST(ThreeFiles, AKillAtAnyWriteOfAClearIsAllOrNothing) {
    for (int kill = 0; kill <= 3; ++kill) {
        for (int again = 0; again <= 3; ++again) {
            const std::string what = "killed after " + std::to_string(kill) + " writes of CLEAR, then after " +
                                     std::to_string(again) + " of the next start";
            GameFixture f(kSave);
            f.to_table();
            f.mark({3, 4, 5}, 2);
            play_games(f, 3);
            const Book book = book_of(f.s());
            f.press(obj::HomeButton);
            f.press(obj::Info);
            f.press(obj::HistoryButton);
            f.press(obj::HistoryClear);
            f.die_after(kill);
            f.press(obj::ClearYes);
            f.relaunch_dying_after(again);
            f.relaunch();
            const bool cleared = kill >= 1;
            EXPECT_EQ(f.g().history.history().games().size(), cleared ? 0u : 3u) << what;
            EXPECT_EQ(f.g().games.games().games().size(), cleared ? 0u : 3u) << what;
            EXPECT_EQ(book_of(f.s()), book) << what;
            // A game after it joins both lists alike.
            f.to_table();
            f.mark({3, 4, 5}, 2);
            f.play_game();
            EXPECT_EQ(f.g().history.history().games().size(), cleared ? 1u : 4u) << what;
            EXPECT_EQ(f.g().games.games().games().size(), cleared ? 1u : 4u) << what;
        }
    }
}

// The journal finishes only what it can tell was cut short: a list file that
// holds the change before it takes it, one that holds it or any other number
// is left alone, and the book takes the values after the game only from a
// save file that holds every value from before it.
TEST(Journal, FinishesOnlyAChangeCutShort) {
    const std::string draw = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20";
    const std::string own = "time=1767225600;coin=25;bet=1;marks=1,2;draw=" + draw + ";eggs=30,31,32;hits=2;paid=0";
    const std::string journal =
        "[journal]\nchange=5\nkind=game\ncredit=10,12.5\nwins=1,2\ndraw=" + draw + "\nown=" + own + "\n";
    struct Case {
        const char* what;
        std::string save, history_last, games_last;  // the files' credit and wins, their last= lines
        double credit, wins;                         // the book afterwards
        std::size_t history, games;                  // games in the lists afterwards
    };
    const Case cases[] = {
        {"cut short before the save", "credit=10\nwins=1\n", "last=4\n", "last=4\n", 12.5, 2, 1, 1},
        {"cut short after the save", "credit=12.5\nwins=2\n", "last=4\n", "last=4\n", 12.5, 2, 1, 1},
        {"cut short after the history", "credit=12.5\nwins=2\n", "last=5\n", "last=4\n", 12.5, 2, 0, 1},
        {"whole", "credit=12.5\nwins=2\n", "last=5\n", "last=5\n", 12.5, 2, 0, 0},
        // A history write that failed in an earlier launch, and the balance
        // changed since (a stake): the book is left as it is.
        {"the save changed since", "credit=9\nwins=2\n", "last=4\n", "last=5\n", 9, 2, 1, 0},
        {"lists from elsewhere", "credit=10\nwins=1\n", "last=2\n", "", 10, 1, 0, 0},
    };
    for (const Case& c : cases) {
        rt::MemoryStorage m;
        rt::HeadlessPlatform p(0, true);
        m.files["savedata.ini"] = "[fakemoney]\n" + c.save;
        m.files["history.ini"] = "[history]\n" + c.history_last;
        m.files["games.ini"] = "[games]\n" + c.games_last;
        m.files["journal.ini"] = journal;
        State s;
        SaveFile save(m, p);
        save.load(s);
        HistoryFile history(m, p);
        GamesFile games(m, p);
        Journal j(m, p, save, history, games);
        j.finish(s);
        EXPECT_EQ(s.credit, c.credit) << c.what;
        EXPECT_EQ(s.wins, c.wins) << c.what;
        State again;
        SaveFile reread(m, p);
        reread.load(again);
        EXPECT_EQ(again.credit, c.credit) << c.what;
        EXPECT_EQ(history.history().games().size(), c.history) << c.what;
        EXPECT_EQ(DrawHistory::parse(m.files["history.ini"])->games().size(), c.history) << c.what;
        EXPECT_EQ(OwnGames::parse(m.files["games.ini"]).games().size(), c.games) << c.what;
        EXPECT_TRUE(p.warnings.empty()) << c.what << ": " << p.warnings[0];
    }
}

// A journal that reads wrong is kept aside with one message and finishes
// nothing; the next change writes a new one.
TEST(Journal, ADamagedJournalIsKeptAsideAndFinishesNothing) {
    for (const std::string bad :
         {"[journal]\nchange=5\nkind=game\ncredit=nan,1\n", "[journal]\nchange=5\nkind=game\ncredit=1,1e309\n",
          "[journal]\nchange=5\nkind=nothing\n", "[journal]\nkind=clear\n",
          "[journal]\nchange=5\nkind=clear\nwins=1,2\n", "not a journal"}) {
        rt::MemoryStorage m;
        rt::HeadlessPlatform p(0, true);
        m.files["savedata.ini"] = "[fakemoney]\ncredit=10\nwins=1\n";
        m.files["history.ini"] = "[history]\nlast=4\ngame1=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n";
        m.files["journal.ini"] = bad;
        State s;
        SaveFile save(m, p);
        save.load(s);
        HistoryFile history(m, p);
        GamesFile games(m, p);
        Journal j(m, p, save, history, games);
        j.finish(s);
        EXPECT_EQ(s.credit, 10) << bad;
        EXPECT_EQ(history.history().games().size(), 1u) << bad;
        EXPECT_EQ(m.files["journal.ini.damaged"], bad);
        ASSERT_EQ(p.warnings.size(), 1u) << bad;
        EXPECT_EQ(p.warnings[0],
                  "the journal file journal.ini is damaged: kept it as journal.ini.damaged and read the "
                  "other files as they stand");
        j.clear();
        EXPECT_EQ(Change::parse(m.files["journal.ini"])->number, 5) << bad;
        EXPECT_EQ(m.files["history.ini"], "[history]\nlast=5\n") << bad;
    }
}

TEST(Journal, AChangeReadsBackAsItWasWritten) {
    Change c;
    c.number = 123456789012;
    c.book = {{Key::credit, 0.1, 1e300}, {Key::overall, -5.25, -1e-7}, {Key::ball10h10, 0, 1}};
    c.draw = Draw{80, 79, 78, 77, 76, 75, 74, 73, 72, 71, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61};
    EXPECT_EQ(Change::parse(c.text()), c);
    Change clearing;
    clearing.number = 7;
    clearing.clearing = true;
    EXPECT_EQ(Change::parse(clearing.text()), clearing);
}

// ---- Line ends and figures, one table for the three files ----

enum class Kind { History, Games, Save };
constexpr Kind kKinds[] = {Kind::History, Kind::Games, Kind::Save};
const char* name_of(Kind k) {
    return k == Kind::History ? "history.ini" : k == Kind::Games ? "games.ini" : "savedata.ini";
}

const std::string kDraw1 = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20";
const std::string kDraw2 = "21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40";

// A file of two games (the save: a balance and a count of two wins) with
// these line ends; `figure` stands in the second game (the save: in the
// balance).
std::string file_text(Kind k, std::string_view bom, std::string_view eol, const std::string& figure) {
    std::string t(bom);
    auto line = [&](const std::string& s) { t += s + std::string(eol); };
    if (k == Kind::History) {
        line("[history]");
        line("game1=" + kDraw1);
        line("game2=" + figure + "," + kDraw2.substr(3));
    } else if (k == Kind::Games) {
        line("[games]");
        line("game1=time=1767225600;coin=25;bet=1;marks=1,2;draw=" + kDraw1 + ";eggs=30,31,32;hits=2;paid=0");
        line("game2=time=" + figure + ";coin=25;bet=1;marks=1,2;draw=" + kDraw1 + ";eggs=30,31,32;hits=2;paid=0");
    } else {
        line("[prefs]");
        line("firstlaunch=2");
        line("[fakemoney]");
        line("credit=" + figure);
        line("wins=2");
    }
    return t;
}

// How a launch reads it: what it holds that reads well, and its messages.
struct Reading {
    std::size_t games = 0;  // the save: its count of wins
    bool figure_read = false;
    std::vector<std::string> warnings;
    std::string aside;  // the copy kept aside, "" when none
};

Reading read_as_launch(Kind k, const std::string& text, const std::string& figure) {
    Reading r;
    GameFixture f;
    std::ofstream(f.dir() + "/" + name_of(k), std::ios::binary) << text;
    f.relaunch();
    if (k == Kind::History) {
        const DrawHistory& h = f.g().history.history();
        r.games = h.games().size();
        r.figure_read = r.games == 2 && std::to_string(h.games()[1][0]) == figure;
    } else if (k == Kind::Games) {
        const OwnGames& g = f.g().games.games();
        r.games = g.games().size();
        r.figure_read = r.games == 2 && std::to_string(g.games()[1].time) == figure;
    } else {
        r.games = static_cast<std::size_t>(f.s().wins);
        r.figure_read = rt::exact_number_text(f.s().credit) == figure;
    }
    r.warnings = f.platform().warnings;  // the list files are read at first use, above
    const std::string aside = f.dir() + "/" + name_of(k) + ".damaged";
    if (std::filesystem::exists(aside)) r.aside = read_file(aside);
    // Kept aside once: a next launch makes no second copy.
    f.relaunch();
    (void)(k == Kind::History ? f.g().history.history().games().size() : f.g().games.games().games().size());
    EXPECT_FALSE(std::filesystem::exists(aside + "-2")) << name_of(k);
    return r;
}

// A byte-order mark and every line end read as LF does, in each file.
TEST(ThreeFiles, ReadEveryLineEndAndAByteOrderMark) {
    struct Ends {
        const char* what;
        std::string_view bom, eol;
    };
    const Ends ends[] = {{"LF", "", "\n"},
                         {"CR LF", "", "\r\n"},
                         {"CR only", "", "\r"},
                         {"BOM, LF", "\xEF\xBB\xBF", "\n"},
                         {"BOM, CR LF", "\xEF\xBB\xBF", "\r\n"},
                         {"BOM, CR only", "\xEF\xBB\xBF", "\r"}};
    for (Kind k : kKinds) {
        for (const Ends& e : ends) {
            const std::string figure = k == Kind::History ? "21" : k == Kind::Games ? "1767225660" : "55.5";
            const Reading r = read_as_launch(k, file_text(k, e.bom, e.eol, figure), figure);
            EXPECT_EQ(r.games, 2u) << name_of(k) << ", " << e.what;
            EXPECT_TRUE(r.figure_read) << name_of(k) << ", " << e.what;
            EXPECT_TRUE(r.warnings.empty()) << name_of(k) << ", " << e.what << ": " << r.warnings[0];
            EXPECT_EQ(r.aside, "") << name_of(k) << ", " << e.what;
        }
    }
}

// A figure beyond the range of a double, or of its whole-number field, NaN
// or infinite is damage, in each file and whatever its line ends: the file as
// it was is kept aside with one message, the rest of it is read, and the
// figure is never taken as 0 in silence.
TEST(ThreeFiles, AFigureBeyondRangeNaNOrInfinityIsDamage) {
    const std::string figures[] = {"1e309",    "-1e309", std::string(900 * 1024, '9'), "nan", "NaN", "inf", "-inf",
                                   "infinity", "1e-400"};
    for (Kind k : kKinds) {
        for (const std::string_view eol : {"\n", "\r\n", "\r"}) {
            for (const std::string& figure : figures) {
                const std::string what = std::string(name_of(k)) + ", " + figure.substr(0, 12) +
                                         (eol == "\r"     ? ", CR"
                                          : eol == "\r\n" ? ", CR LF"
                                                          : ", LF");
                const std::string text = file_text(k, "", eol, figure);
                const Reading r = read_as_launch(k, text, figure);
                ASSERT_EQ(r.warnings.size(), 1u) << what;
                EXPECT_NE(r.warnings[0].find(name_of(k)), std::string::npos) << what << ": " << r.warnings[0];
                EXPECT_NE(r.warnings[0].find("kept it as"), std::string::npos) << what << ": " << r.warnings[0];
                EXPECT_EQ(r.aside, text) << what;
                EXPECT_FALSE(r.figure_read) << what;
                // The rest reads: the first game, or the save's two wins.
                EXPECT_EQ(r.games, k == Kind::Save ? 2u : 1u) << what;
            }
        }
    }
}

// The save's message names the key, and a damaged save is written back
// sound: the next launch says nothing more.
TEST(ThreeFiles, ADamagedFigureOfTheSaveIsSaidOnce) {
    GameFixture f("[prefs]\nfirstlaunch=2\n[fakemoney]\ncredit=55.5\nwins=1e309\n");
    ASSERT_EQ(f.platform().warnings.size(), 1u);
    EXPECT_EQ(f.platform().warnings[0], "save file " + f.dir() +
                                            "/savedata.ini is damaged (its key wins holds no "
                                            "finite number): kept it as " +
                                            f.dir() + "/savedata.ini.damaged and read what it holds");
    EXPECT_EQ(f.s().credit, 55.5);
    EXPECT_EQ(f.s().wins, 0);
    EXPECT_EQ(ini_value(f.file(), "fakemoney", "wins"), 0);
    f.relaunch();
    EXPECT_TRUE(f.platform().warnings.empty()) << f.platform().warnings[0];
    EXPECT_EQ(f.s().credit, 55.5);
}

// Older list files, without the number of their last change, read as
// before; a wrong number is a damaged line.
TEST(ThreeFiles, ListFilesWithAndWithoutTheirLastChange) {
    struct Case {
        const char* last;  // the line after the header
        long long change;
        std::size_t damaged;
    };
    for (const Case c : {Case{"", 0, 0},
                         {"last=12\n", 12, 0},
                         {"last = 9223372036854775807\n", 9223372036854775807LL, 0},
                         {"last=0\n", 0, 1},
                         {"last=-3\n", 0, 1},
                         {"last=1e3\n", 0, 1},
                         {"last=9223372036854775808\n", 0, 1},
                         {"last=12\nlast=13\n", 12, 1}}) {
        std::size_t damaged = 0;
        const DrawHistory h =
            DrawHistory::read("[history]\n" + std::string(c.last) + "game1=" + kDraw1 + "\n", damaged);
        EXPECT_EQ(h.last_change(), c.change) << c.last;
        EXPECT_EQ(h.games().size(), 1u) << c.last;
        EXPECT_EQ(damaged, c.damaged) << c.last;
        int bad = 0;
        const OwnGames g = OwnGames::parse("[games]\n" + std::string(c.last), &bad);
        EXPECT_EQ(g.last_change(), c.change) << c.last;
        EXPECT_EQ(bad, static_cast<int>(c.damaged)) << c.last;
    }
}

// ---- The clock ----

// A game is kept and listed in MY GAMES whatever the device's clock reads,
// and its time shows as the clock gave it.
TEST(ThreeFiles, AGameIsListedWhateverTheClockSays) {
    struct Case {
        long long clock;
        const char* shows;
    };
    for (const Case c : {Case{-5 * 3600, "31 DEC 19:00"},
                         {-3153600000, "25 JAN 00:00"},
                         {253402300799, "31 DEC 23:59"},
                         {1000000000000000, "5 JUL 01:46"}}) {
        GameFixture f(kSave);
        f.platform().clock = c.clock;
        f.to_table();
        f.mark({3, 4}, 1);
        f.play_game();
        ASSERT_EQ(f.g().games.games().games().size(), 1u) << c.clock;
        EXPECT_EQ(f.g().games.games().games()[0].time, c.clock);
        f.relaunch();
        ASSERT_EQ(f.g().games.games().games().size(), 1u) << c.clock;
        f.press(obj::Info);
        f.press(obj::HistoryButton);
        f.press(obj::HistoryView);
        EXPECT_TRUE(f.shows("MY GAMES")) << c.clock;
        EXPECT_TRUE(f.shows(c.shows)) << c.clock;
    }
    // The ends of the clock's range.
    EXPECT_EQ(game_time_text(9223372036854775807LL), "4 DEC 15:30");
    EXPECT_EQ(game_time_text(-9223372036854775807LL - 1), "27 JAN 08:29");
}

}  // namespace
}  // namespace keno::test
