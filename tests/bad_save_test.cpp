// Save files that no launch of the game wrote: values out of any range, and
// files from other editors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

// Beyond the range of int, either side: out of the set, so normalised like a
// 0 and written back as 1.
TEST(BadSaveFile, PreferencesBeyondTheRangeOfIntAreNormalised) {
    for (const char* stored : {"3000000000", "-3000000000", "2147483648", "-2147483649", "1e300", "-1e300"}) {
        for (const char* key : {"denom", "music", "theme", "speedpick", "showcredits"}) {
            GameFixture f(std::string("[prefs]\n") + key + "=" + stored + "\n");
            const std::vector<Field> fs = fields(f.s());
            EXPECT_EQ(*find_field(fs, key)->whole, 1) << key << "=" << stored;
            EXPECT_EQ(ini_value(f.file(), "prefs", key), 1) << key << "=" << stored;
        }
    }
}

// Whatever figure the game writes it reads back exactly, however large:
// only what no write produces (not a number, not finite) is bad data.
TEST(BadSaveFile, EveryFigureTheGameWritesReadsBackExactly) {
    struct Case {
        const char* key;
        double value;
    };
    for (const Case c : {Case{"credit", 1000000385},
                         {"credit", 1e308},
                         {"credit", -1e301},
                         {"overall", -1e15},
                         {"bestwin", 1e300},
                         {"wins", 1e20},
                         {"losses", 1000000001},
                         {"ball7", -123456789012.5}}) {
        GameFixture f("[prefs]\nfirstlaunch=2\n[fakemoney]\nlosses=4\n");
        const std::vector<Field> fs = fields(f.s());
        *find_field(fs, c.key)->real = c.value;
        f.g().store({key_of(f.s(), *find_field(fs, c.key)->real)->key});
        f.relaunch();
        const std::vector<Field> again = fields(f.s());
        EXPECT_EQ(*find_field(again, c.key)->real, c.value) << c.key << "=" << c.value;
        EXPECT_EQ(f.s().firstlaunch, 4) << c.key;
    }
}

// A launch counter past a billion goes on counting: the gift does not come
// again and the balance stays.
TEST(BadSaveFile, ALaunchCounterPastABillionKeepsCounting) {
    GameFixture f("[prefs]\nfirstlaunch=1000000000\n[fakemoney]\ncredit=1000000385\n");
    EXPECT_EQ(f.s().firstlaunch, 1000000001);
    f.relaunch();
    EXPECT_EQ(f.s().firstlaunch, 1000000002);
    f.press(obj::Play);
    EXPECT_EQ(f.s().credit, 1000000385);
    EXPECT_EQ(ini_value(f.file(), "fakemoney", "credit"), 1000000385);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A save whose counter is lost (a damaged [prefs] header, or the line gone)
// keeps its balance and book at the first visit of the statistics screen:
// the gift comes only to a file without either.
TEST(BadSaveFile, TheGiftNeverReplacesABalanceOrABook) {
    struct Case {
        const char* what;
        std::string file;
        double credit;
    };
    const std::string book = "[fakemoney]\ncredit=5123.45\nwins=300\nlosses=400\n[stats]\nball5=-12\n";
    for (const Case& c : {Case{"[pref]", "[pref]\ndenom=25\nfirstlaunch=9\n" + book, 5123.45},
                          {"no counter", "[prefs]\ndenom=25\n" + book, 5123.45},
                          {"a book, no balance", "[prefs]\ndenom=25\n[fakemoney]\nwins=3\n", 0},
                          {"a balance of 0", "[prefs]\ndenom=25\n[fakemoney]\ncredit=0\n", 0},
                          // A balance the file holds out of its place is found there.
                          {"a balance under [stats]", "[prefs]\ndenom=25\n[stats]\ncredit=77\n", 77},
                          {"a balance before any section", "credit=77\n[prefs]\ndenom=25\n", 77},
                          // A balance that is no number reads as 0, and is a balance still.
                          {"a balance that is no number", "[prefs]\ndenom=25\n[fakemoney]\ncredit=junk\n", 0}}) {
        GameFixture f(c.file);
        f.press(obj::Play);
        EXPECT_EQ(f.s().credit, c.credit) << c.what;
        EXPECT_EQ(f.g().count(obj::MessageBox), 0) << c.what;
        EXPECT_EQ(f.s().denom, 25) << c.what;
        EXPECT_GE(f.s().firstlaunch, 1) << c.what;
        f.relaunch();
        EXPECT_EQ(f.s().credit, c.credit) << c.what;
        EXPECT_EQ(f.s().denom, 25) << c.what;
    }
    GameFixture fresh("[prefs]\ndenom=25\n");
    fresh.press(obj::Play);
    EXPECT_EQ(fresh.s().credit, 100);
    EXPECT_EQ(fresh.g().count(obj::MessageBox), 1);
}

// A file the game cannot make sense of is kept beside it, once and byte for
// byte, with one line that says so, before the game writes its own.
TEST(BadSaveFile, AFileTheGameCannotMakeSenseOfIsKeptAsideOnce) {
    std::string random(200 * 1024, '\0');
    std::uint64_t x = 88172645463325252ull;
    for (char& ch : random) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        ch = static_cast<char>(x);
    }
    struct Case {
        const char* what;
        std::string file;
        bool afresh;  // nothing of it is read: the new file holds only the game's lines
        const char* reason;
    };
    const Case cases[] = {
        {"random bytes", random, true, "it is not text"},
        {"JSON", "{\n  \"credit\": 5123.45,\n  \"denom\": 25\n}\n", true, "it is not an INI file"},
        {"damaged header", "[pref]\ndenom=25\nfirstlaunch=9\n[fakemoney]\ncredit=5123.45\n", false,
         "its key denom stands under [pref] instead of [prefs]"},
    };
    for (const Case& c : cases) {
        GameFixture f(c.file);
        const std::string aside = f.dir() + "/savedata.ini.damaged";
        EXPECT_EQ(read_file(aside), c.file) << c.what;
        ASSERT_EQ(f.platform().warnings.size(), 1u) << c.what;
        EXPECT_EQ(f.platform().warnings[0], "save file " + f.dir() + "/savedata.ini is damaged (" + c.reason +
                                                "): kept it as " + aside +
                                                (c.afresh ? " and started a new one" : " and read what it holds"))
            << c.what;
        f.press(obj::Play);
        if (c.afresh) {
            EXPECT_EQ(f.file().substr(0, 8), "[prefs]\n") << c.what;
            EXPECT_EQ(f.s().credit, 100) << c.what;  // a new player
        } else {
            EXPECT_EQ(f.s().denom, 25) << c.what;
            EXPECT_EQ(f.s().firstlaunch, 10) << c.what;
            EXPECT_EQ(ini_value(f.file(), "prefs", "denom"), 25) << c.what;
            EXPECT_EQ(ini_value(f.file(), "prefs", "firstlaunch"), 10) << c.what;
            EXPECT_EQ(f.s().credit, 5123.45) << c.what;
        }
        // Once: the next launch finds a file it reads, and no second copy.
        f.relaunch();
        EXPECT_TRUE(f.platform().warnings.empty()) << c.what << ": " << f.platform().warnings[0];
        EXPECT_FALSE(std::filesystem::exists(aside + "-2")) << c.what;
    }
}

// What counts as an INI file without a key of the game's in it: comments of
// either kind, headers, blanks and keys of its own are one; a line of words
// is not, even one that starts or ends like a header, nor one that starts
// with '='.
TEST(BadSaveFile, CommentsAndHeadersAloneAreAnIniFile) {
    const struct {
        const char* what;
        const char* file;
        bool damaged;
    } cases[] = {
        {"comments with #", "# my notes\n# more\n", false},
        {"comments with ;", "; my notes\n", false},
        {"a header and blanks", "[prefs]\n\n   \n", false},
        {"words ending like a header", "my notes]\n", true},
        {"words starting like a header", "[my notes\n", true},
        {"keys the game does not know", "[other]\nname=value\n", false},
        {"a value without its key", "=value\n", true},
    };
    for (const auto& c : cases) {
        GameFixture f(c.file);
        EXPECT_EQ(std::filesystem::exists(f.dir() + "/savedata.ini.damaged"), c.damaged) << c.what;
        EXPECT_EQ(f.platform().warnings.size(), c.damaged ? 1u : 0u) << c.what;
    }
}

// A damaged file whose copy cannot be kept is never written over.
TEST(BadSaveFile, ADamagedFileWithoutItsCopyIsLeftAsItIs) {
    GameFixture f;
    const std::string path = f.dir() + "/savedata.ini";
    const std::string json = "{\"credit\": 5123.45}\n";
    std::ofstream(path) << json;
    std::filesystem::create_directory(path + ".damaged");  // in the way of the copy
    for (int n = 2; n < 100; ++n) std::filesystem::create_directory(path + ".damaged-" + std::to_string(n));
    f.relaunch();
    f.press(obj::Play);
    EXPECT_EQ(read_file(path), json);
    ASSERT_EQ(f.platform().warnings.size(), 1u);
    EXPECT_EQ(f.platform().warnings[0].rfind("cannot keep a copy of the damaged save file " + path, 0), 0u)
        << f.platform().warnings[0];
}

// A byte-order mark or old Mac line ends: the settings, the balance and the
// launch count are read, the gift is not granted again, and the file keeps
// its one [prefs] section and its shape.
TEST(BadSaveFile, FilesFromOtherEditorsKeepTheirSettingsAndBalance) {
    struct Case {
        const char* what;
        std::string file;
    };
    for (const Case& c :
         {Case{"byte-order mark", "\xEF\xBB\xBF[prefs]\ndenom=25\nfirstlaunch=2\n[fakemoney]\ncredit=55.5\n"},
          Case{"CR only", "[prefs]\rdenom=25\rfirstlaunch=2\r[fakemoney]\rcredit=55.5\r"}}) {
        GameFixture f(c.file);
        EXPECT_EQ(f.s().denom, 25) << c.what;
        EXPECT_EQ(f.s().credit, 55.5) << c.what;
        EXPECT_EQ(f.s().firstlaunch, 3) << c.what;
        f.press(obj::Play);  // the statistics screen: no second gift
        EXPECT_EQ(f.s().credit, 55.5) << c.what;
        const std::string after = f.file();
        EXPECT_EQ(after.find("[prefs]"), after.rfind("[prefs]")) << c.what;
        EXPECT_EQ(after.substr(0, 4), c.file.substr(0, 4)) << c.what;
        EXPECT_EQ(after.find('\n') == std::string::npos, c.file.find('\n') == std::string::npos) << c.what;
    }
}

}  // namespace
}  // namespace keno::test
