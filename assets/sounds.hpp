#pragma once
// The game's sounds and music. Each is synthesised from a short recipe when
// the window backend loads; its length is known here, so the headless sound
// clock plays it for exactly as long.
#include <cstdint>
#include <vector>

#include "runtime/sound.hpp"

namespace keno::snd {

enum : rt::SoundId {
    MenuSelect,
    Ding,
    Dong,
    EggCrack,
    Win,
    WinJackpot,
    Lose,
    Ghostly,
    DiinoRoar,
    WolfRoar,
    BackgroundMusic1,
    BackgroundMusic2,
    Count
};

}  // namespace keno::snd

namespace keno {

rt::SoundTable sound_table();
// Mono 16-bit samples of one play of the sound at the given rate.
std::vector<std::int16_t> synthesize(rt::SoundId id, int rate);

}  // namespace keno
