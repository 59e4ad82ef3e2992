#pragma once
// The save file savedata.ini: read once at start-up, every key defaulting to
// 0; every change written through at once, a group of keys in one opening.
// The file is kept open in memory from the start-up read on, so that a write
// never drops keys it did not change, unknown lines included.
#include <initializer_list>
#include <memory>
#include <string_view>

#include "core/state.hpp"
#include "runtime/ini.hpp"
#include "runtime/platform.hpp"

namespace keno {

enum class Key {
    denom,
    music,
    theme,
    speedpick,
    showcredits,
    firstlaunch,
    credit,
    overall,
    wins,
    losses,
    bonuscredits,
    bonuswins,
    bonuslosses,
    bonus4,
    bonus8,
    bestwin,
    zerohits,
    ball2,
    ball3,
    ball4,
    ball5,
    ball6,
    ball7,
    ball8,
    ball9,
    ball10,
    ball10games,
    ball10h0,
    ball10h4,
    ball10h5,
    ball10h6,
    ball10h7,
    ball10h8,
    ball10h9,
    ball10h10,
};

struct KeyInfo {
    std::string_view section, name;
};
KeyInfo key_info(Key k);

class SaveFile {
public:
    SaveFile(rt::Storage& storage, rt::Platform& platform);
    ~SaveFile();

    // Reads every key into the state, section by section.
    void load(State& s);
    // Writes the keys' current values from the state in one opening.
    void store(const State& s, std::initializer_list<Key> keys);
    bool last_write_failed() const { return failed_; }

private:
    rt::Storage& storage_;
    rt::Platform& platform_;
    std::unique_ptr<rt::IniFile> ini_;
    bool failed_ = false;
};

double key_value(const State& s, Key k);

}  // namespace keno
