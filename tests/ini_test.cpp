// The INI file: what it keeps of a file it did not write, and how it reads
// files written elsewhere.
//
// | behaviour                         | edges                                            |
// |-----------------------------------|--------------------------------------------------|
// | other editors' files              | a byte-order mark, LF, CR LF, CR, no last end    |
// | names in any case                 | A and Z, a and z; the signs beside them are not  |
// |                                   | letters                                          |
// | a file above the limit            | neither read nor written over                    |
#include <gtest/gtest.h>

#include <string>

#include "runtime/ini.hpp"
#include "runtime/memory_storage.hpp"

namespace rt {
namespace {

std::string with_ends(std::string text, const std::string& eol) {
    std::string out;
    for (char c : text) out += c == '\n' ? eol : std::string(1, c);
    return out;
}

// Files from other editors: a byte-order mark, Windows or old Mac line ends,
// no end on the last line. Each reads as what it says and keeps its shape.
TEST(IniFile, ReadsAndKeepsByteOrderMarksAndEveryKindOfLineEnd) {
    struct Case {
        const char* what;
        std::string bom, eol;
    };
    const std::string bom = "\xEF\xBB\xBF";
    for (const Case& c : {Case{"LF", "", "\n"}, Case{"CR LF", "", "\r\n"}, Case{"CR", "", "\r"},
                          Case{"mark, LF", bom, "\n"}, Case{"mark, CR LF", bom, "\r\n"}, Case{"mark, CR", bom, "\r"}}) {
        MemoryStorage m;
        m.file() = c.bom + with_ends("[prefs]\ndenom=25\n; note\n\n[fakemoney]\ncredit=55.5\n", c.eol);
        const std::string original = m.file();
        {
            IniFile ini(m, "savedata.ini");
            EXPECT_EQ(ini.text(), original) << c.what;  // unchanged, byte for byte
            EXPECT_EQ(ini.read("prefs", "denom", 0), 25) << c.what;
            EXPECT_EQ(ini.read("fakemoney", "credit", 0), 55.5) << c.what;
            ini.write("prefs", "denom", 5);
            ini.write("prefs", "music", 2);
            ini.write("stats", "wins", 3);
            ASSERT_TRUE(ini.close());
        }
        EXPECT_EQ(m.file(), c.bom + with_ends("[prefs]\ndenom=5\n; note\nmusic=2\n\n[fakemoney]\ncredit=55.5\n\n"
                                              "[stats]\nwins=3\n",
                                              c.eol))
            << c.what;
    }
    // No end on the last line: an added line gets the file's line end.
    MemoryStorage m;
    m.file() = "[prefs]\r\ndenom=25";
    IniFile ini(m, "savedata.ini");
    EXPECT_EQ(ini.read("prefs", "denom", 0), 25);
    ini.write("prefs", "music", 1);
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(m.file(), "[prefs]\r\ndenom=25\r\nmusic=1\r\n");
}

// Names of sections and keys are the same in any case, from A to Z, and
// only letters change case.
TEST(IniFile, NamesAreTheSameInAnyCase) {
    const struct {
        const char* file;
        const char* section;
        const char* key;
        double found;
    } cases[] = {
        {"[ZAP]\nAZ=3\n", "zap", "az", 3},
        {"[zap]\naz=3\n", "ZAP", "AZ", 3},
        {"[Prefs]\nDenom=5\n", "prefs", "denom", 5},
        {"[a@]\nk=1\n", "a`", "k", 0},  // '@' and '`' sit just before A and a
        {"[a[]\nk=1\n", "a{", "k", 0},  // '[' and '{' just after Z and z
    };
    for (const auto& c : cases) {
        MemoryStorage m;
        m.file() = c.file;
        IniFile ini(m, "savedata.ini");
        EXPECT_EQ(ini.read(c.section, c.key, 0), c.found) << c.file;
    }
}

TEST(IniFile, AFileAboveTheLimitIsNeitherReadNorWrittenOver) {
    MemoryStorage m;
    m.file() = "[fakemoney]\ncredit=42\n" + std::string(IniFile::kMaxBytes, '\n');
    IniFile ini(m, "savedata.ini");
    EXPECT_TRUE(ini.too_large());
    EXPECT_FALSE(ini.readable());
    EXPECT_EQ(ini.read("fakemoney", "credit", 0), 0);
    ini.write("fakemoney", "credit", 7);
    EXPECT_FALSE(ini.close());
    EXPECT_EQ(m.writes, 0);

    m.file() = "[fakemoney]\ncredit=42\n";
    m.file().resize(IniFile::kMaxBytes, '\n');  // exactly at the limit: read
    IniFile fits(m, "savedata.ini");
    EXPECT_FALSE(fits.too_large());
    EXPECT_EQ(fits.read("fakemoney", "credit", 0), 42);
}

// A write that would take the file past the limit does not happen: the old
// file stays as it is, the flush says why, and a write that fits again goes
// through with everything.
TEST(IniFile, AWriteNeverMakesAFileTooLargeToReadBack) {
    MemoryStorage m;
    m.file() = "[fakemoney]\ncredit=42\n";
    m.file().resize(IniFile::kMaxBytes - 1, ' ');  // the writer keeps this padding
    const std::string before = m.file();
    IniFile ini(m, "savedata.ini");
    ini.write("fakemoney", "credit", 420);  // one byte more: exactly at the limit
    ASSERT_TRUE(ini.flush());
    EXPECT_EQ(m.file().size(), IniFile::kMaxBytes);
    ini.write("fakemoney", "credit", 4200);
    EXPECT_FALSE(ini.flush());
    EXPECT_EQ(m.file().size(), IniFile::kMaxBytes);
    EXPECT_EQ(m.writes, 1);
    EXPECT_EQ(ini.reason(), "it would grow larger than 1 MB, too large to read back");
    ini.write("fakemoney", "credit", 4);
    ASSERT_TRUE(ini.flush());
    EXPECT_EQ(m.file().size(), IniFile::kMaxBytes - 2);
    EXPECT_EQ(IniFile(m, "savedata.ini").read("fakemoney", "credit", 0), 4);
}

}  // namespace
}  // namespace rt
