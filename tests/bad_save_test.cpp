// Save files that no launch of the game wrote: values out of any range, and
// files from other editors.
#include <gtest/gtest.h>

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

// No play gets near a billion dollars or games: a larger stored figure is
// bad data and reads as 0, the rest of the file as stored.
TEST(BadSaveFile, FiguresNoPlayCanReachReadAsZero) {
    struct Case {
        const char* line;
        const char* key;
        double value;
    };
    for (const Case c : {Case{"credit=1e308", "credit", 0},
                         {"credit=1e301", "credit", 0},
                         {"credit=-1e301", "credit", 0},
                         {"credit=1000000001", "credit", 0},
                         {"credit=1000000000", "credit", 1e9},
                         {"credit=999999999.99", "credit", 999999999.99},
                         {"overall=-1e15", "overall", 0},
                         {"bestwin=1e300", "bestwin", 0},
                         {"wins=1e20", "wins", 0}}) {
        GameFixture f(std::string("[prefs]\nfirstlaunch=2\n[fakemoney]\nlosses=4\n") + c.line + "\n");
        const std::vector<Field> fs = fields(f.s());
        EXPECT_EQ(*find_field(fs, c.key)->real, c.value) << c.line;
        EXPECT_EQ(f.s().losses, 4) << c.line;
        EXPECT_EQ(f.s().firstlaunch, 3) << c.line;
    }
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
