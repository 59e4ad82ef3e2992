#pragma once
// The save file savedata.ini: read once at start-up, every key defaulting to
// 0; every change written through at once, a group of keys in one opening.
// The file is kept open in memory from the start-up read on, so that a write
// never drops keys it did not change, unknown lines included.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.hpp"
#include "runtime/ini.hpp"
#include "runtime/platform.hpp"

// Every key of the save file, one row each, in the order start-up reads them:
//
//   SAVE_KEY(section, name, field)
//
// The key `name` in [section] stores the state's `field`. A whole-number field
// holds a preference code: a value in the file that is not a small whole
// number reads as 0. The Key enum and the key table are both made from this
// list, so adding a key is adding its row.
#define KENO_SAVE_KEYS(SAVE_KEY)                    \
    SAVE_KEY(prefs, denom, denom)                   \
    SAVE_KEY(prefs, music, music)                   \
    SAVE_KEY(prefs, theme, theme)                   \
    SAVE_KEY(prefs, speedpick, speedpick)           \
    SAVE_KEY(prefs, showcredits, showcredits)       \
    SAVE_KEY(prefs, firstlaunch, firstlaunch)       \
    SAVE_KEY(fakemoney, credit, credit)             \
    SAVE_KEY(fakemoney, overall, overall)           \
    SAVE_KEY(fakemoney, wins, wins)                 \
    SAVE_KEY(fakemoney, losses, losses)             \
    SAVE_KEY(fakemoney, bonuscredits, bonuscredits) \
    SAVE_KEY(fakemoney, bonuswins, bonuswins)       \
    SAVE_KEY(fakemoney, bonuslosses, bonuslosses)   \
    SAVE_KEY(fakemoney, bonus4, bonus4)             \
    SAVE_KEY(fakemoney, bonus8, bonus8)             \
    SAVE_KEY(fakemoney, bestwin, bestwin)           \
    SAVE_KEY(fakemoney, zerohits, zerohits)         \
    SAVE_KEY(stats, ball2, ball[2])                 \
    SAVE_KEY(stats, ball3, ball[3])                 \
    SAVE_KEY(stats, ball4, ball[4])                 \
    SAVE_KEY(stats, ball5, ball[5])                 \
    SAVE_KEY(stats, ball6, ball[6])                 \
    SAVE_KEY(stats, ball7, ball[7])                 \
    SAVE_KEY(stats, ball8, ball[8])                 \
    SAVE_KEY(stats, ball9, ball[9])                 \
    SAVE_KEY(stats, ball10, ball[10])               \
    SAVE_KEY(stats, ball10games, ball10games)       \
    SAVE_KEY(stats, ball10h0, ball10h[0])           \
    SAVE_KEY(stats, ball10h4, ball10h[4])           \
    SAVE_KEY(stats, ball10h5, ball10h[5])           \
    SAVE_KEY(stats, ball10h6, ball10h[6])           \
    SAVE_KEY(stats, ball10h7, ball10h[7])           \
    SAVE_KEY(stats, ball10h8, ball10h[8])           \
    SAVE_KEY(stats, ball10h9, ball10h[9])           \
    SAVE_KEY(stats, ball10h10, ball10h[10])

namespace keno {

#define KENO_SAVE_KEY_ID(section, name, field) name,
enum class Key { KENO_SAVE_KEYS(KENO_SAVE_KEY_ID) };
#undef KENO_SAVE_KEY_ID

struct SaveKey {
    Key key;
    std::string_view section, name;
    Field (*field)(State& s);         // the state field it stores, under the key's name
    double (*value)(const State& s);  // that field's value
};

// Every key, in the order of the rows above (so keys()[k] is Key k).
std::span<const SaveKey> keys();
const SaveKey& key_info(Key k);
// The key that stores this field of s; null when none does.
const SaveKey* key_of(State& s, const double& field);

class SaveFile {
public:
    SaveFile(rt::Storage& storage, rt::Platform& platform);
    ~SaveFile();

    // Reads every key into the state, section by section. A file the game
    // cannot make sense of is first kept aside (rt::keep_aside), with one
    // line of warning: one that is not text, or holds no line of an INI file,
    // is then replaced by a fresh one; a key of the game that stands under
    // another section (a damaged header) is read from there and written to
    // its own section; a key whose value is no finite number reads as 0 and
    // is written back so.
    void load(State& s);
    // Whether the file held a balance or a statistics book when it was read:
    // the starting gift never replaces them.
    bool held_play() const { return held_play_; }
    // Writes the keys' current values from the state in one opening.
    void store(const State& s, std::initializer_list<Key> keys);
    bool last_write_failed() const { return failed_; }
    void store(const State& s, std::span<const Key> keys);

private:
    void open();
    rt::Storage& storage_;
    rt::Platform& platform_;
    std::vector<Key> check_sense(State& s);
    std::unique_ptr<rt::IniFile> ini_;
    bool failed_ = false;
    bool held_play_ = false;
    bool frozen_ = false;  // a damaged file that could not be kept aside: never written
};

}  // namespace keno
