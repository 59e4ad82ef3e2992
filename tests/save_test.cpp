// The save file, start-up and the number-to-text rule.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "assets/sounds.hpp"
#include "core/text.hpp"
#include "game/game_def.hpp"
#include "runtime/headless/headless_platform.hpp"
#include "runtime/ini.hpp"
#include "runtime/memory_storage.hpp"
#include "runtime/posix/dir_storage.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

using rt::MemoryStorage;

TEST(NumberText, FollowsTheScreenRule) {
    struct Case {
        double v;
        const char* text;
    };
    for (const Case c : {Case{12.5, "12.50"},
                         {0.333, "0.33"},
                         {12, "12"},
                         {-12, "-12"},
                         {0, "0"},
                         {-0.0, "0"},
                         {105.98, "105.98"},
                         {99.99 + 0.01, "100"},
                         {0.005, "0.01"},
                         {-3.25, "-3.25"},
                         {1e6, "1000000"},
                         {100.125, "100.13"},  // halves by their decimal value, not the double's
                         {-100.125, "-100.13"},
                         {2.675, "2.68"},
                         {1.005, "1.01"},
                         {0.995, "1.00"},
                         {99.994, "99.99"},
                         {-0.004, "0.00"},
                         // Just below a half, in 16 and 17 significant digits.
                         {2.124999999999999, "2.12"},
                         {14.37499999999999, "14.37"},
                         {23.0 / 160 * 100, "14.37"},  // 14.374999999999998
                         {0.30000000000000004, "0.30"}}) {
        EXPECT_EQ(num_text(c.v), c.text) << c.v;
    }
    // The sign stays with the number, behind the dollar sign.
    EXPECT_EQ(money_text(-12), "$-12");
    EXPECT_EQ(money_text(12.5), "$12.50");
    EXPECT_EQ(cents_text(25), "25¢");
    EXPECT_EQ(percent_text(50), "50%");
    EXPECT_EQ(percent_text(1.0 / 32 * 100), "3.13%");  // 1 win in 32 games
}

// The save file keeps amounts as text, so the exact form must give back the identical double,
// which is why the comparison has no tolerance. It also never falls into exponent notation in
// these cases: 1e21 is written out with all its zeros.
TEST(NumberText, ExactFormReadsBackTheSameDouble) {
    for (double v : {99.99, 100.05, 105.98, 0.1 + 0.2, 1.0 / 3, 1e-7, 123456789.125, -0.01}) {
        double back = 0;
        ASSERT_TRUE(rt::parse_number(rt::exact_number_text(v), back));
        EXPECT_EQ(back, v);
    }
    EXPECT_EQ(rt::exact_number_text(100), "100");
    EXPECT_EQ(rt::exact_number_text(1e21), "1000000000000000000000");
    EXPECT_EQ(rt::exact_number_text(1e-7), "0.0000001");
    EXPECT_EQ(rt::exact_number_text(105.98), "105.98");
}

// Every field of the state is a global that `keno-script get` and the tests
// reach by name: a field added to State without its name in fields() fails
// here. Left unnamed are only the padding before a double and the slots of
// the book's arrays that no save key names.
TEST(Globals, EveryFieldOfTheStateHasAName) {
    // Works on a map of the struct with one flag per byte. Named fields set their bytes first,
    // then the known exceptions and the padding are set, and any byte still unset belongs to a
    // field without a name.
    State s;
    const auto* base = reinterpret_cast<const unsigned char*>(&s);
    std::vector<bool> named(sizeof(State), false);
    // A failed ASSERT in here leaves only the lambda, not the test. That is enough to keep the
    // loop from writing past the end of the map.
    const auto mark = [&](const void* p, std::size_t bytes) {
        const auto at = static_cast<std::size_t>(static_cast<const unsigned char*>(p) - base);
        ASSERT_LE(at + bytes, named.size());
        for (std::size_t i = 0; i < bytes; ++i) named[at + i] = true;
    };
    for (const Field& f : fields(s)) {
        if (f.whole) mark(f.whole, sizeof(int));
        if (f.real) mark(f.real, sizeof(double));
        // The array in a Field begins at slot 1, so the mark starts one int earlier and covers one
        // int more, to take in slot 0 as well.
        if (!f.array.empty()) mark(f.array.data() - 1, (f.array.size() + 1) * sizeof(int));  // slot 0 is unused
    }
    // The saved counts use ball 2 to 10 and ball10h 0 and 4 to 10, which leaves these five slots
    // without a name.
    for (const double* unused : {&s.ball[0], &s.ball[1], &s.ball10h[1], &s.ball10h[2], &s.ball10h[3]})
        mark(unused, sizeof(double));
#if defined(__has_builtin) && __has_builtin(__builtin_clear_padding)
    // The compiler knows the padding: it clears those bytes alone.
    alignas(State) unsigned char bytes[sizeof(State)];
    // Every byte starts as 0xff and the builtin zeroes the padding alone, so a zero byte
    // afterwards is padding and counts as named.
    std::memset(bytes, 0xff, sizeof bytes);
    __builtin_clear_padding(reinterpret_cast<State*>(bytes));
    for (std::size_t i = 0; i < named.size(); ++i)
        if (bytes[i] == 0) named[i] = true;
    for (std::size_t i = 0; i < named.size(); ++i)
        EXPECT_TRUE(named[i]) << "byte " << i << " of State has no name in fields()";
#else
    // Without the compiler's word, a gap short of a double before one counts
    // as padding.
    for (std::size_t i = 0; i < named.size();) {
        if (named[i]) {
            ++i;
            continue;
        }
        // From here to end lies one unbroken run of unnamed bytes, reported as a whole.
        std::size_t end = i;
        while (end < named.size() && !named[end]) ++end;
        // With 8-byte doubles, a gap from byte 12 to 16 is 4 long and ends on a multiple of 8, so
        // it passes. An unnamed double leaves at least 8 bytes and fails, and so does a gap that
        // runs to the end of State, as no double follows it.
        const bool padding = end - i < alignof(double) && end % alignof(double) == 0 && end < named.size();
        EXPECT_TRUE(padding) << "bytes " << i << " to " << end << " of State have no name in fields()";
        i = end;
    }
#endif
}

TEST(SaveFile, AFirstLaunchWritesTheFivePreferencesAndNothingElse) {
    GameFixture f;
    f.step();
    const std::string file = f.file();
    for (const char* key : {"denom", "music", "theme", "speedpick", "showcredits"})
        EXPECT_EQ(ini_value(file, "prefs", key), 1) << key;
    // The counter stays at 0 and is not written, so a launch before any game leaves no trace of
    // itself in the file.
    EXPECT_FALSE(ini_has(file, "prefs", "firstlaunch"));
    EXPECT_FALSE(ini_has(file, "fakemoney", "credit"));
    EXPECT_EQ(f.s().firstlaunch, 0);
    EXPECT_EQ(f.s().credit, 0);
    EXPECT_EQ(f.g().count(obj::MessageBox2), 0);
    EXPECT_EQ(f.playing(), std::vector<std::string>{"BackgroundMusic1"});
}

TEST(SaveFile, FractionsAndCountsSurviveALaunch) {
    GameFixture f("[prefs]\ndenom=25\nfirstlaunch=2\n[fakemoney]\ncredit=100.05\noverall=-0.3\n");
    EXPECT_EQ(f.s().credit, 100.05);
    // Assigning the field changes only the running game. store() puts it into the file, and the
    // relaunch reads it from there.
    f.s().credit = 99.99;
    f.g().store({Key::credit});
    f.relaunch();
    EXPECT_EQ(f.s().credit, 99.99);
    EXPECT_EQ(f.s().overall, -0.3);
    EXPECT_EQ(f.s().denom, 25);
    EXPECT_EQ(f.s().firstlaunch, 4);  // 2, raised at each of the two launches
}

// A value counts only if the whole of it is a finite number: "12.5x" is refused for its tail and
// 1e400 because it overflows a double. Blanks around the key and the value are accepted, and so is
// a leading plus sign.
TEST(SaveFile, BadDataReadsAsTheDefaultAndKeepsTheRest) {
    struct Case {
        const char* line;  // the credit line of the file
        double credit;
    };
    for (const Case c : {Case{"credit=abc", 0},
                         {"credit=nan", 0},
                         {"credit=inf", 0},
                         {"credit=-inf", 0},
                         {"credit=12.5x", 0},
                         {"credit=", 0},
                         {"credit 12", 0},
                         {"credit=1e400", 0},
                         {"credit = 42.5 ", 42.5},
                         {"credit=+7", 7},
                         {"\x01\xff\xfe garbage", 0}}) {
        // The doubtful line sits between good ones, so the checks on wins and denom show that it
        // spoils neither what comes before nor what comes after. The comment and the [mine]
        // section stand for text the game does not know.
        const std::string save = std::string("; a comment the player wrote\n[prefs]\ndenom=10\n[fakemoney]\n") +
                                 c.line + "\nwins=3\n[mine]\nkept=yes\n";
        GameFixture f(save);
        EXPECT_EQ(f.s().credit, c.credit) << c.line;
        EXPECT_EQ(f.s().wins, 3) << c.line;
        EXPECT_EQ(f.s().denom, 10) << c.line;
        // Writing over the bad value must change only that key. The other entries and the player's
        // own section have to come through.
        f.s().credit = 5;
        f.g().store({Key::credit});
        const std::string after = f.file();
        EXPECT_EQ(ini_value(after, "fakemoney", "credit"), 5) << c.line;
        EXPECT_EQ(ini_value(after, "fakemoney", "wins"), 3) << c.line;
        EXPECT_NE(after.find("kept=yes"), std::string::npos) << c.line;
    }
}

TEST(SaveFile, AFileOfGarbageIsKeptAsideAndStartsWithDefaults) {
    // The length is given because the text contains zero bytes. Built from the literal alone, the
    // string would end at the first of them, after four characters.
    const std::string garbage("\x7f\x45LF\0\0\x01 not an ini file at all ]]]\n[[[\n=\n==3\n", 40);
    GameFixture f(garbage);
    f.step();
    EXPECT_EQ(f.s().denom, 1);
    EXPECT_EQ(f.s().credit, 0);
    const std::string after = f.file();
    EXPECT_EQ(ini_value(after, "prefs", "speedpick"), 1);
    // Here the old text is not carried over into the new file, unlike the single bad line of the
    // test above. It has to be found, byte for byte, in the .damaged file instead.
    EXPECT_EQ(after.find("not an ini file"), std::string::npos);
    std::ifstream in(f.dir() + "/savedata.ini.damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST(IniFile, KeepsEveryOtherLineByteForByte) {
    MemoryStorage m;
    // Mixes both kinds of line ending, a repeated section and a repeated key, so each choice the
    // class makes shows in the result.
    m.file() = "; my notes\r\n[Prefs]\r\n  Denom = 5 ; five\r\nnot a pair\r\n\r\n[mine]\nx=1\n[prefs]\ndenom=9\n";
    rt::IniFile ini(m, "savedata.ini");
    // The first matching line decides, found without regard to case. As its value is unusable the
    // default is returned, and the later denom=9 is not tried.
    EXPECT_EQ(ini.read("prefs", "denom", 0), 0);  // "5 ; five" is not a number
    EXPECT_EQ(ini.read("mine", "x", 0), 1);
    // The only x is in [mine], so a key of another section is not found and the default comes
    // back.
    EXPECT_EQ(ini.read("prefs", "x", -1), -1);
    ini.write("prefs", "denom", 25);          // the first of the two denom lines
    ini.write("prefs", "music", 2);           // added to the last [prefs]
    ini.write("fakemoney", "credit", 99.99);  // a new section at the end
    // The expected text is compared after close(), whose result tells whether the changes reached
    // the storage.
    ASSERT_TRUE(ini.close());
    // The rewritten line keeps the file's spelling "Denom" and its \r\n, but loses its indent and
    // the remark behind the value. The new section is set off by an empty line.
    EXPECT_EQ(m.file(),
              "; my notes\r\n[Prefs]\r\nDenom=25\r\nnot a pair\r\n\r\n[mine]\nx=1\n[prefs]\ndenom=9\nmusic=2\n\n"
              "[fakemoney]\ncredit=99.99\n");
    rt::IniFile again(m, "savedata.ini");
    EXPECT_EQ(again.read("PREFS", "denom", 0), 25);
    EXPECT_EQ(again.read("fakemoney", "credit", 0), 99.99);
}

TEST(SaveFile, AFileThatCannotBeReadIsNeverWrittenOver) {
    GameFixture f;
    std::filesystem::remove(f.dir() + "/savedata.ini");
    std::filesystem::create_directory(f.dir() + "/savedata.ini");  // there, but no file to read
    f.relaunch();
    f.step();
    EXPECT_EQ(f.s().denom, 1);  // the game goes on with defaults
    EXPECT_TRUE(std::filesystem::is_directory(f.dir() + "/savedata.ini"));
    // The read fails at the relaunch and nothing can be saved afterwards, yet the player gets a
    // single warning for it.
    EXPECT_EQ(f.platform().warnings.size(), 1u);
}

// A value outside the codes becomes 1 and is not moved to the nearest code: music=7 gives 1
// although 2 is valid. A fraction such as 2.5 is refused as well.
TEST(SaveFile, PreferencesOutsideTheirCodesAreNormalisedAndWrittenBack) {
    struct Case {
        const char* key;
        const char* stored;
        int expected;
    };
    for (const Case c : {Case{"denom", "3", 1},
                         {"denom", "50", 50},
                         {"denom", "0", 1},
                         {"music", "2", 2},
                         {"music", "7", 1},
                         {"theme", "2", 2},
                         {"theme", "-1", 1},
                         {"speedpick", "4", 1},
                         {"speedpick", "3", 3},
                         {"showcredits", "2.5", 1},
                         {"showcredits", "2", 2}}) {
        GameFixture f(std::string("[prefs]\n") + c.key + "=" + c.stored + "\n");
        // find_field() is given this list and its result is used through a pointer, so the list is
        // held in a local. The fields point into the live state.
        const std::vector<Field> fs = fields(f.s());
        EXPECT_EQ(*find_field(fs, c.key)->whole, c.expected) << c.key << "=" << c.stored;
        // No step has run, so the corrected value must have been written during start-up.
        EXPECT_EQ(ini_value(f.file(), "prefs", c.key), c.expected) << c.key << "=" << c.stored;
    }
}

TEST(SaveFile, StartUpClearsTheFiguresOfAGameButKeepsFirstLaunchAtZero) {
    GameFixture f("[prefs]\nfirstlaunch=0\n[fakemoney]\ncredit=0\n");
    EXPECT_EQ(f.s().firstlaunch, 0);
    // Either form will do: the key may be missing, or it may be there with the value 0.
    EXPECT_FALSE(ini_has(f.file(), "prefs", "firstlaunch") && ini_value(f.file(), "prefs", "firstlaunch") != 0);

    // A second launch in the same process that begins with the figures of a
    // game still set: start-up clears each of them.
    MemoryStorage m;
    m.file() = "[prefs]\nfirstlaunch=3\n[fakemoney]\ncredit=50\n";
    rt::HeadlessPlatform platform(0, true);
    // Built by hand so that the figures below can be set between construction and start().
    Keno g(game_def(), rt::Services{m, platform, nullptr});
    g.s.bet = 3;
    g.s.paid = 30;
    g.s.hit = 4;
    g.s.gameover = 1;
    g.s.tempsound = 1;
    g.s.marked = 7;
    g.start();
    EXPECT_EQ(g.s.bet, 0);
    EXPECT_EQ(g.s.paid, 0);
    EXPECT_EQ(g.s.hit, 0);
    EXPECT_EQ(g.s.gameover, 0);
    EXPECT_EQ(g.s.tempsound, 0);
    EXPECT_EQ(g.s.marked, 0);
    EXPECT_EQ(g.s.credit, 50);  // the saved figures are read, not cleared
    EXPECT_EQ(g.s.firstlaunch, 4);
}

// The old content has to survive a write that breaks off, so the new data must not go straight
// into savedata.ini.
TEST(SaveFile, AWriteThatFailsHalfWayLeavesTheOldFile) {
    const std::string dir = rt::make_temp_dir("keno-atomic-");
    {
        rt::DirectoryStorage good(dir);
        ASSERT_TRUE(good.write("savedata.ini", "[fakemoney]\ncredit=100\n"));
    }
    // The function stands in for the one that writes the data. Half of the bytes really reach the
    // open file before it reports failure, so a direct write would leave a damaged save for the
    // checks below to find.
    rt::DirectoryStorage failing(dir, [](int fd, std::string_view data) {
        (void)!::write(fd, data.data(), data.size() / 2);
        return false;  // the disk filled up half way
    });
    EXPECT_FALSE(failing.write("savedata.ini", "[fakemoney]\ncredit=5000\n"));
    std::string now;
    EXPECT_EQ(failing.read("savedata.ini", now), rt::Storage::Read::Ok);
    EXPECT_EQ(now, "[fakemoney]\ncredit=100\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/savedata.ini.tmp"));
    // No temporary file of any name stays behind.
    std::vector<std::string> names;
    // Listing the directory catches leftovers under any name, where the check before it knows only
    // one.
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"savedata.ini"});
    std::filesystem::remove_all(dir);
}

TEST(SaveFile, AnUnwritableDirectoryKeepsTheGameGoingAndSaysSoOnce) {
    GameFixture f;
    // Where the save directory should be there is a plain file: nothing can
    // be written there, whoever runs the test.
    std::filesystem::remove_all(f.dir());
    std::ofstream(f.dir()) << "in the way";
    f.s().credit = 42;
    f.g().store({Key::credit});
    // The second failure must stay silent, which the warning count of 1 checks, and the running
    // game keeps its 42 in spite of both.
    f.g().store({Key::credit});
    EXPECT_EQ(f.s().credit, 42);
    EXPECT_EQ(f.platform().warnings.size(), 1u);
    std::filesystem::remove(f.dir());
    std::filesystem::create_directory(f.dir());
    // Only wins is named, yet the file was lost together with its directory. The credit from the
    // failed stores and the preferences must therefore come from what the game still holds.
    f.g().store({Key::wins});  // the next write catches up with everything
    EXPECT_EQ(ini_value(f.file(), "fakemoney", "credit"), 42);
    EXPECT_EQ(ini_value(f.file(), "prefs", "denom"), 1);
}

TEST(SaveFile, AMissingDirectoryIsMadeAtTheFirstWrite) {
    // Two levels are missing below the temporary directory, so creating just the last one would
    // not be enough.
    const std::string dir = rt::make_temp_dir("keno-made-") + "/deeper/still";
    rt::DirectoryStorage s(dir);
    EXPECT_TRUE(s.write("savedata.ini", "x=1\n"));
    std::string now;
    EXPECT_EQ(s.read("savedata.ini", now), rt::Storage::Read::Ok);
    EXPECT_EQ(now, "x=1\n");
    // Going up twice from "still" reaches the temporary directory itself, so all of it is removed.
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path().parent_path());
}

// Each key stores its own field under its own section and name, read back
// into the same field.
TEST(SaveFile, EveryKeyStoresItsOwnField) {
    // Nearly every field gets a value of its own, so two keys that were swapped would show in the
    // text. The preferences stay within their valid codes, so loading has no reason to correct
    // them.
    State s;
    s.denom = 25;
    s.music = 2;
    s.theme = 2;
    s.speedpick = 3;
    s.showcredits = 2;
    s.firstlaunch = 6;
    s.credit = 105.98;
    s.overall = -3.5;
    s.wins = 7;
    s.losses = 8;
    s.bonuscredits = 9.25;
    s.bonuswins = 10;
    s.bonuslosses = 11;
    s.bonus4 = 12;
    s.bonus8 = 13;
    s.bestwin = 14.5;
    s.zerohits = 15;
    for (int k = 2; k <= 10; ++k) s.ball[k] = 100 + k;
    s.ball10games = 200;
    s.ball10h[0] = 300;
    for (int h = 4; h <= 10; ++h) s.ball10h[h] = 300 + h;
    // The 999 must not turn up in the expected text below.
    s.ball10h[1] = s.ball10h[2] = s.ball10h[3] = 999;  // no key stores these

    MemoryStorage m;
    rt::HeadlessPlatform platform(0, true);
    {
        SaveFile save(m, platform);
        // Each key is stored by a call of its own, so the file's order of sections and keys
        // follows that of keys().
        for (const SaveKey& k : keys()) save.store(s, {k.key});
    }
    EXPECT_EQ(m.file(),
              "[prefs]\ndenom=25\nmusic=2\ntheme=2\nspeedpick=3\nshowcredits=2\nfirstlaunch=6\n\n"
              "[fakemoney]\ncredit=105.98\noverall=-3.5\nwins=7\nlosses=8\nbonuscredits=9.25\nbonuswins=10\n"
              "bonuslosses=11\nbonus4=12\nbonus8=13\nbestwin=14.5\nzerohits=15\n\n"
              "[stats]\nball2=102\nball3=103\nball4=104\nball5=105\nball6=106\nball7=107\nball8=108\nball9=109\n"
              "ball10=110\nball10games=200\nball10h0=300\nball10h4=304\nball10h5=305\nball10h6=306\nball10h7=307\n"
              "ball10h8=308\nball10h9=309\nball10h10=310\n");

    State back;
    SaveFile(m, platform).load(back);
    s.ball10h[1] = s.ball10h[2] = s.ball10h[3] = 0;
    // firstlaunch has to come back as 6: load() only reads the counter, and raising it belongs to
    // start-up.
    for (const SaveKey& k : keys()) EXPECT_EQ(k.value(back), k.value(s)) << k.name;
    EXPECT_EQ(back.ball10h[4], 304);
    EXPECT_EQ(back.ball10h[3], 0);
    // key_of() goes from a field of this very state to its key, so slot 7 of the array has to lead
    // to ball7. A field that is not saved gives null.
    EXPECT_EQ(key_of(back, back.ball[7])->key, Key::ball7);
    EXPECT_EQ(key_of(back, back.ball10h[0])->key, Key::ball10h0);
    EXPECT_EQ(key_of(back, back.credits), nullptr);  // the balance in coins is not saved
}

TEST(SaveFile, AGroupOfKeysIsWrittenInOneOpening) {
    GameFixture f;
    const int before = f.saves();
    f.g().store({Key::credit, Key::wins, Key::bestwin, Key::overall, Key::ball10});
    // Five keys go out in one call and the number of saves rises by one, not by five.
    EXPECT_EQ(f.saves(), before + 1);
}

// A stored 0 stays 0, while any other value here goes up by one at start-up. Only a result of
// exactly 5 brings the prompt: 9 becomes 10 and shows nothing, so it does not return at every
// fifth launch.
TEST(LaunchCounter, ThePromptComesAtExactlyTheFifthLaunch) {
    struct Case {
        const char* stored;
        double after;
        bool prompt;
    };
    for (const Case c : {Case{"0", 0, false}, {"3", 4, false}, {"4", 5, true}, {"5", 6, false}, {"9", 10, false}}) {
        GameFixture f(std::string("[prefs]\nfirstlaunch=") + c.stored + "\n");
        EXPECT_EQ(f.s().firstlaunch, c.after);
        // The prompt is not there after 29 steps and appears with the 30th, so both sides of the
        // delay are checked.
        f.step(29);
        EXPECT_EQ(f.g().count(obj::MessageBox2), 0) << c.stored;
        f.step();
        EXPECT_EQ(f.g().count(obj::MessageBox2), c.prompt ? 1 : 0) << c.stored;
        // With a counter of 0 the key need not be in the file, so there is nothing to compare.
        if (c.after > 0) {
            EXPECT_EQ(ini_value(f.file(), "prefs", "firstlaunch"), c.after);
        }
    }
}

TEST(LaunchCounter, LaunchesCountFromTheStartingGift) {
    GameFixture f;
    f.press(obj::Play);  // the gift: firstlaunch 1
    EXPECT_EQ(f.s().firstlaunch, 1);
    // The gift has set the counter to 1, so the first relaunch makes it 2 and the loop variable
    // equals the expected count. The prompt falls on the fourth relaunch.
    for (int launch = 2; launch <= 6; ++launch) {
        f.relaunch();
        EXPECT_EQ(f.s().firstlaunch, launch);
        f.step(30);
        EXPECT_EQ(f.g().count(obj::MessageBox2), launch == 5 ? 1 : 0) << launch;
    }
}

TEST(TitleMusic, ReturningToTheTitleNeverRestartsATrack) {
    GameFixture f;
    // Asking for the sounds also empties the list: the next call no longer names the music, only
    // the three selections made since. A restarted track would appear there a second time.
    EXPECT_EQ(f.sounds(), std::vector<std::string>{"BackgroundMusic1"});
    f.press(obj::Info);
    f.press(obj::Return);
    f.press(obj::Play);
    f.back();
    EXPECT_EQ(f.sounds(), (std::vector<std::string>{"MenuSelect", "MenuSelect", "MenuSelect"}));
    // Ten steps are enough for the menu sounds to end, which leaves the music alone.
    f.step(10);
    EXPECT_EQ(f.playing(), std::vector<std::string>{"BackgroundMusic1"});

    GameFixture quiet("[prefs]\nmusic=2\n");
    EXPECT_TRUE(quiet.playing().empty());
}

TEST(TitleController, TheBackKeyQuits) {
    GameFixture f;
    // No button has been pressed, so the key acts on the title itself.
    f.back();
    EXPECT_TRUE(f.g().ended());
}

// Random bytes, brackets and equals signs: reading never fails, and writing
// a key leaves every line of the original in place.
TEST(IniFile, AnyBytesSurviveAWrite) {
    // The seed is fixed and the standard defines this generator's output, so a failing round comes
    // up again on the next run.
    std::mt19937 gen(2024);
    // The literals are split on purpose: a hex escape takes every hex digit that follows, so
    // "\xff" directly before "credit" would swallow the c.
    const std::string alphabet =
        "ab=[]; \t\r\n#\x01\xff"
        "credit"
        "fakemoney";
    for (int round = 0; round < 300; ++round) {
        MemoryStorage m;
        const int length = static_cast<int>(gen() % 200);
        for (int i = 0; i < length; ++i) m.file() += alphabet[gen() % alphabet.size()];
        // The closing line break makes the last random line complete, so text added at the end
        // cannot run into it.
        m.file() += '\n';
        const std::string original = m.file();
        rt::IniFile ini(m, "savedata.ini");
        (void)ini.read("fakemoney", "credit", 0);
        ini.write("fakemoney", "credit", 12.5);
        ASSERT_TRUE(ini.close());
        rt::IniFile again(m, "savedata.ini");
        EXPECT_EQ(again.read("fakemoney", "credit", 0), 12.5) << original;
        // The original lines are still there in order (a subsequence of the
        // new file), all but at most the one key line that was rewritten.
        auto lines = [](const std::string& t) {
            // getline() splits at \n alone, so a \r stays part of its line and losing one would
            // count as a change.
            std::vector<std::string> out;
            std::istringstream in(t);
            for (std::string l; std::getline(in, l);) out.push_back(l);
            return out;
        };
        const std::vector<std::string> before = lines(original), after = lines(m.file());
        // j is the place in the new file behind the last line found. If A, B, C has become A, X,
        // C, then A moves j to 1, B is found nowhere and counts as changed, and C is still found
        // at 2 because j stayed where it was.
        std::size_t j = 0;
        int changed = 0;
        for (const std::string& line : before) {
            std::size_t k = j;
            while (k < after.size() && after[k] != line) ++k;
            if (k == after.size())
                ++changed;
            else
                j = k + 1;
        }
        EXPECT_LE(changed, 1) << original;
    }
}

}  // namespace
}  // namespace keno::test
