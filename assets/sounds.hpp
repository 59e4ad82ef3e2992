#pragma once
// The game's sounds and music. They are made at build time (tools/sound) from
// the sources under assets/music and written into the build's assets/sounds;
// each one's length in this table is measured from its built file, so the
// headless sound clock plays it for exactly as long as the window game does.
#include <string>

#include "runtime/sound.hpp"

namespace keno::snd {

// One name per row of the sound list in cmake/sounds.cmake, in its order.
enum : rt::SoundId {
#include "assets/sound_ids.inc"
    Count
};

}  // namespace keno::snd

namespace keno {

rt::SoundTable sound_table();
// The sound's built file for the desktop, relative to the assets folder.
std::string sound_file(rt::SoundId id);

}  // namespace keno
