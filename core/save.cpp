#include "core/save.hpp"

#include <cmath>
#include <string>

#include "core/config.hpp"

namespace keno {
namespace {

// A game pays at most $40,000 and stakes at most $5, so no play comes near a
// billion dollars or games; a stored figure beyond that is bad data.
constexpr double kMaxStoredFigure = 1e9;

double* slot(State& s, Key k) {
    switch (k) {
        case Key::firstlaunch: return &s.firstlaunch;
        case Key::credit: return &s.credit;
        case Key::overall: return &s.overall;
        case Key::wins: return &s.wins;
        case Key::losses: return &s.losses;
        case Key::bonuscredits: return &s.bonuscredits;
        case Key::bonuswins: return &s.bonuswins;
        case Key::bonuslosses: return &s.bonuslosses;
        case Key::bonus4: return &s.bonus4;
        case Key::bonus8: return &s.bonus8;
        case Key::bestwin: return &s.bestwin;
        case Key::zerohits: return &s.zerohits;
        case Key::ball10games: return &s.ball10games;
        case Key::ball10h0: return &s.ball10h[0];
        default: break;
    }
    if (k >= Key::ball2 && k <= Key::ball10) return &s.ball[2 + (static_cast<int>(k) - static_cast<int>(Key::ball2))];
    if (k >= Key::ball10h4 && k <= Key::ball10h10)
        return &s.ball10h[4 + (static_cast<int>(k) - static_cast<int>(Key::ball10h4))];
    return nullptr;
}

int* pref(State& s, Key k) {
    switch (k) {
        case Key::denom: return &s.denom;
        case Key::music: return &s.music;
        case Key::theme: return &s.theme;
        case Key::speedpick: return &s.speedpick;
        case Key::showcredits: return &s.showcredits;
        default: return nullptr;
    }
}

// The order in which start-up reads the file.
constexpr Key kAllKeys[] = {
    Key::denom,    Key::music,    Key::theme,    Key::speedpick,    Key::showcredits, Key::firstlaunch, Key::credit,
    Key::overall,  Key::wins,     Key::losses,   Key::bonuscredits, Key::bonuswins,   Key::bonuslosses, Key::bonus4,
    Key::bonus8,   Key::bestwin,  Key::zerohits, Key::ball2,        Key::ball3,       Key::ball4,       Key::ball5,
    Key::ball6,    Key::ball7,    Key::ball8,    Key::ball9,        Key::ball10,      Key::ball10games, Key::ball10h0,
    Key::ball10h4, Key::ball10h5, Key::ball10h6, Key::ball10h7,     Key::ball10h8,    Key::ball10h9,    Key::ball10h10,
};

constexpr const char* kNames[] = {
    "denom",    "music",    "theme",    "speedpick",    "showcredits", "firstlaunch", "credit",
    "overall",  "wins",     "losses",   "bonuscredits", "bonuswins",   "bonuslosses", "bonus4",
    "bonus8",   "bestwin",  "zerohits", "ball2",        "ball3",       "ball4",       "ball5",
    "ball6",    "ball7",    "ball8",    "ball9",        "ball10",      "ball10games", "ball10h0",
    "ball10h4", "ball10h5", "ball10h6", "ball10h7",     "ball10h8",    "ball10h9",    "ball10h10",
};

}  // namespace

KeyInfo key_info(Key k) {
    const int i = static_cast<int>(k);
    std::string_view section = "stats";
    if (k <= Key::firstlaunch)
        section = "prefs";
    else if (k <= Key::zerohits)
        section = "fakemoney";
    return {section, kNames[i]};
}

double key_value(const State& s, Key k) {
    State& m = const_cast<State&>(s);
    if (int* p = pref(m, k)) return *p;
    return *slot(m, k);
}

SaveFile::SaveFile(rt::Storage& storage, rt::Platform& platform) : storage_(storage), platform_(platform) {}
SaveFile::~SaveFile() = default;

void SaveFile::load(State& s) {
    ini_ = std::make_unique<rt::IniFile>(storage_, std::string(config::kSaveFile));
    for (Key k : kAllKeys) {
        const KeyInfo info = key_info(k);
        const double v = ini_->read(info.section, info.name, 0);
        if (int* p = pref(s, k)) {
            // A code is a small whole number; anything else reads as unset.
            // The range comes first: converting a value beyond int is undefined.
            *p = (v >= 0 && v <= 1000 && v == std::floor(v)) ? static_cast<int>(v) : 0;
        } else {
            *slot(s, k) = std::fabs(v) <= kMaxStoredFigure ? v : 0;
        }
    }
}

void SaveFile::store(const State& s, std::initializer_list<Key> keys) {
    if (!ini_) ini_ = std::make_unique<rt::IniFile>(storage_, std::string(config::kSaveFile));
    for (Key k : keys) {
        const KeyInfo info = key_info(k);
        ini_->write(info.section, info.name, key_value(s, k));
    }
    failed_ = !ini_->flush();
    if (failed_) platform_.warn("cannot write the save file savedata.ini; playing on with the values in memory");
}

}  // namespace keno
