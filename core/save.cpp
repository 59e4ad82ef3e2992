#include "core/save.hpp"

#include <cmath>
#include <string>

#include "core/config.hpp"

namespace keno {
namespace {

// A game pays at most $40,000 and stakes at most $5, so no play comes near a
// billion dollars or games; a stored figure beyond that is bad data.
constexpr double kMaxStoredFigure = 1e9;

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
    const std::string why = ini_->too_large() ? "larger than 16 MB" : storage_.reason();
    platform_.warn("cannot read the save file " + storage_.where(config::kSaveFile) + ": " + why +
                   "; playing with the defaults, and the file is left as it is");
}

void SaveFile::load(State& s) {
    open();
    for (const SaveKey& k : kKeys) {
        const double v = ini_->read(k.section, k.name, 0);
        const Field f = k.field(s);
        if (f.whole) {
            // A code is a small whole number; anything else reads as unset.
            // The range comes first: converting a value beyond int is undefined.
            *f.whole = (v >= 0 && v <= 1000 && v == std::floor(v)) ? static_cast<int>(v) : 0;
        } else {
            *f.real = std::fabs(v) <= kMaxStoredFigure ? v : 0;
        }
    }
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
    failed_ = !ini_->flush();
    // A file that could not be read was reported when it was opened.
    if (failed_ && ini_->readable())
        platform_.warn("cannot write the save file " + storage_.where(config::kSaveFile) + ": " + storage_.reason() +
                       "; playing on with the values in memory");
}

}  // namespace keno
