#include "core/save.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/config.hpp"

namespace keno {
namespace {

constexpr std::string_view kWhat = "save file";

// Not text: a NUL or another control byte that no editor writes.
bool binary(std::string_view text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != '\v') || b == 0x7F) return true;
    }
    return false;
}

bool blank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

// Not an INI file: no key=value line, and some line that is neither blank,
// a comment nor a section header (JSON, prose).
bool not_ini(std::string_view text) {
    bool junk = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t b = line.find_first_not_of(" \t\f\v");
        if (b == std::string_view::npos) continue;
        line = line.substr(b);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        if (line.front() == ';' || line.front() == '#' || (line.front() == '[' && line.back() == ']')) continue;
        if (line.find('=') != std::string_view::npos && line.front() != '=') return false;
        junk = true;
    }
    return junk;
}

Field field_ref(std::string_view name, int& f) { return {name, &f}; }
Field field_ref(std::string_view name, double& f) { return {name, nullptr, &f}; }

#define KENO_SAVE_KEY_ROW(section, name, field)                                             \
    SaveKey{Key::name, #section, #name, [](State& s) { return field_ref(#name, s.field); }, \
            [](const State& s) { return static_cast<double>(s.field); }},
constexpr SaveKey kKeys[] = {KENO_SAVE_KEYS(KENO_SAVE_KEY_ROW)};
#undef KENO_SAVE_KEY_ROW

}  // namespace

std::span<const SaveKey> keys() { return kKeys; }
const SaveKey& key_info(Key k) { return kKeys[static_cast<std::size_t>(k)]; }

const SaveKey* key_of(State& s, const double& field) {
    for (const SaveKey& k : kKeys)
        if (k.field(s).real == &field) return &k;
    return nullptr;
}

SaveFile::SaveFile(rt::Storage& storage, rt::Platform& platform) : storage_(storage), platform_(platform) {}
SaveFile::~SaveFile() = default;

void SaveFile::open() {
    ini_ = std::make_unique<rt::IniFile>(storage_, std::string(config::kSaveFile));
    if (ini_->readable()) return;
    platform_.warn(rt::file_message("cannot read", kWhat, storage_.where(config::kSaveFile), ini_->reason(),
                                    "playing with the defaults, and the file is left as it is"));
}

namespace {

void set_field(const Field& f, double v) {
    if (f.whole) {
        // A code is a small whole number; anything else reads as unset.
        // The range comes first: converting a value beyond int is undefined.
        *f.whole = (v >= 0 && v <= 1000 && v == std::floor(v)) ? static_cast<int>(v) : 0;
    } else {
        // Whatever the game wrote reads back as it was: any finite number.
        *f.real = v;
    }
}

}  // namespace

// A file the game cannot make sense of is kept aside before anything is
// written over it. Returns the keys read from a wrong section and those whose
// value is damaged, to be written back where they belong.
std::vector<Key> SaveFile::check_sense(State& s) {
    const std::string text = ini_->text();
    const std::string where = storage_.where(config::kSaveFile);
    std::string why;
    bool afresh = false;
    std::vector<Key> rescued;
    for (const SaveKey& k : kKeys) {
        std::string section;
        double v = 0;
        if (ini_->has(k.section, k.name) || !ini_->find_elsewhere(k.section, k.name, section, v)) continue;
        if (why.empty())
            why = "its key " + std::string(k.name) + " stands " +
                  (section.empty() ? std::string("before any section") : "under [" + section + "]") + " instead of [" +
                  std::string(k.section) + "]";
        set_field(k.field(s), v);
        rescued.push_back(k.key);
    }
    for (const SaveKey& k : kKeys) {
        // A value that is no number the game could have written (junk, NaN,
        // infinity, a figure beyond the range of a double): the key reads as
        // 0 and is written back so, once the file as it was is kept aside.
        if (!ini_->present(k.section, k.name) || ini_->has(k.section, k.name) ||
            std::find(rescued.begin(), rescued.end(), k.key) != rescued.end())
            continue;
        if (why.empty()) why = "its key " + std::string(k.name) + " holds no finite number";
        set_field(k.field(s), 0);
        rescued.push_back(k.key);
    }
    if (why.empty()) {
        // Nothing of a save in it, and not an INI file at all.
        const bool any = std::any_of(std::begin(kKeys), std::end(kKeys),
                                     [&](const SaveKey& k) { return ini_->has(k.section, k.name); });
        if (any || blank(text)) return rescued;
        if (binary(text))
            why = "it is not text";
        else if (not_ini(text))
            why = "it is not an INI file";
        else
            return rescued;
        afresh = true;
    }
    const std::string aside = rt::keep_aside(storage_, config::kSaveFile, text);
    if (aside.empty()) {
        platform_.warn(rt::file_message("cannot keep a copy of", "damaged " + std::string(kWhat), where,
                                        storage_.reason(), "playing without saving, and the file is left as it is"));
        frozen_ = true;
        return rescued;
    }
    if (afresh) ini_->start_afresh();
    platform_.warn(std::string(kWhat) + " " + where + " is damaged (" + why + "): kept it as " + storage_.where(aside) +
                   (afresh ? " and started a new one" : " and read what it holds"));
    return rescued;
}

void SaveFile::load(State& s) {
    open();
    const std::vector<Key> rescued = ini_->readable() ? check_sense(s) : std::vector<Key>{};
    held_play_ = false;
    for (const SaveKey& k : kKeys) {
        const Field f = k.field(s);
        const bool rescue = std::find(rescued.begin(), rescued.end(), k.key) != rescued.end();
        if (!rescue) set_field(f, ini_->read(k.section, k.name, 0));
        if (k.section == "prefs") continue;
        // A balance the file holds, even 0, or any figure of the book.
        const double v = *f.real;
        if (k.key == Key::credit ? rescue || ini_->has(k.section, k.name) : v != 0) held_play_ = true;
    }
    if (!rescued.empty()) store(s, rescued);
}

void SaveFile::store(const State& s, std::initializer_list<Key> keys) {
    store(s, std::span<const Key>(keys.begin(), keys.size()));
}

void SaveFile::store(const State& s, std::span<const Key> keys) {
    if (!ini_) open();
    for (Key k : keys) {
        const SaveKey& info = key_info(k);
        ini_->write(info.section, info.name, info.value(s));
    }
    if (frozen_) {
        failed_ = true;
        return;
    }
    const bool was_failing = failed_;
    failed_ = !ini_->flush();
    // A file that could not be read was reported when it was opened; a
    // failure is said once, until a write succeeds again.
    if (failed_ && !was_failing && ini_->readable())
        platform_.warn(rt::file_message("cannot write", kWhat, storage_.where(config::kSaveFile), ini_->reason(),
                                        "playing on with the values in memory"));
}

}  // namespace keno
