#pragma once
// Sound through Web Audio, from the MP3 files the build made (the page reads
// them and the music's loop points from assets/sounds/sounds.json, in the
// order of the sound table). Browsers allow no sound before the player's
// first touch: until then one-shot sounds are dropped and the looping ones
// (music) are remembered, to start at that touch; the page does the same for
// a sound still being fetched.
#include <vector>

#include "runtime/sound.hpp"

namespace rt::web {

class WebAudio final : public SoundSink {
public:
    explicit WebAudio(SoundTable table);

    void play(SoundId id, bool loop) override;
    void stop(SoundId id) override;
    // The page may now sound: the looping sounds asked for so far start.
    void unlocked();

private:
    SoundTable table_;
    std::vector<SoundId> waiting_loops_;
};

}  // namespace rt::web
