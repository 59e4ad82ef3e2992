// The INI file on any bytes: an unchanged file is kept byte for byte; load,
// store, load gives the same values; a write reads back and leaves the other
// keys alone.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/save.hpp"
#include "fuzz/check.hpp"
#include "runtime/ini.hpp"
#include "runtime/memory_storage.hpp"

namespace {

struct Name {
    std::string section, key;
};

// The game's keys, and a few that are not, so that other keys are seen too.
const std::vector<Name>& names() {
    static const std::vector<Name> all = [] {
        std::vector<Name> v;
        for (const keno::SaveKey& k : keno::keys()) v.push_back({std::string(k.section), std::string(k.name)});
        for (const char* s : {"prefs", "mine", "Stats"})
            for (const char* k : {"a", "Denom", "x y"}) v.push_back({s, k});
        return v;
    }();
    return all;
}

constexpr double kMissing = -123456.789;  // no file holds it: the inputs are short

std::vector<double> values(const rt::IniFile& ini) {
    std::vector<double> out;
    for (const Name& n : names()) out.push_back(ini.read(n.section, n.key, kMissing));
    return out;
}

bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the key to write, the next eight are the value;
    // the rest is the file.
    if (size < 9) return 0;
    const std::size_t pick = data[0] % names().size();
    double raw = 0;
    std::memcpy(&raw, data + 1, sizeof raw);
    // Any double the game could write: writing the 309 digits of 1e308 only
    // makes a run slower, the files read may still hold them.
    const double value = std::fmod(raw, 1e12);
    const std::string file(reinterpret_cast<const char*>(data) + 9, size - 9);

    // Unchanged: byte for byte, and not even written.
    rt::MemoryStorage m;
    m.files["savedata.ini"] = file;
    std::vector<double> before;
    {
        rt::IniFile ini(m, "savedata.ini");
        FUZZ_CHECK(ini.text() == file);
        before = values(ini);
        FUZZ_CHECK(ini.close());
        FUZZ_CHECK(m.writes == 0 && m.files["savedata.ini"] == file);
    }

    // Load, store, load: every value as it was (a missing key stores its default).
    {
        rt::IniFile ini(m, "savedata.ini");
        for (const Name& n : names()) ini.write(n.section, n.key, ini.read(n.section, n.key, 0));
        FUZZ_CHECK(ini.close());
        rt::IniFile again(m, "savedata.ini");
        const std::vector<double> after = values(again);
        for (std::size_t i = 0; i < after.size(); ++i)
            FUZZ_CHECK(same(after[i], before[i] == kMissing ? 0 : before[i]));
        FUZZ_CHECK(again.text() == m.files["savedata.ini"]);
    }

    // One write: it reads back, and every other key reads as before.
    if (std::isfinite(value)) {
        m.files["savedata.ini"] = file;
        const Name& n = names()[pick];
        {
            rt::IniFile ini(m, "savedata.ini");
            ini.write(n.section, n.key, value);
            FUZZ_CHECK(ini.close());
        }
        rt::IniFile again(m, "savedata.ini");
        const std::vector<double> after = values(again);
        for (std::size_t i = 0; i < after.size(); ++i) {
            const Name& o = names()[i];
            const bool same_key = same_name(o.section, n.section) && same_name(o.key, n.key);
            FUZZ_CHECK(same(after[i], same_key ? value : before[i]));
        }
    }
    return 0;
}
