#pragma once
// Sound through Web Audio. Browsers allow no sound before the player's first
// touch: until then one-shot sounds are dropped and the looping ones (music)
// are remembered, to start at that touch. Each sound's samples are made on
// its first play and kept by the page.
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/sound.hpp"

namespace rt::web {

class WebAudio final : public SoundSink {
public:
    using Synth = std::function<std::vector<std::int16_t>(SoundId, int rate)>;
    WebAudio(SoundTable table, Synth synth);

    void play(SoundId id, bool loop) override;
    void stop(SoundId id) override;
    // The page may now sound: the looping sounds asked for so far start.
    void unlocked();

private:
    void upload(SoundId id);

    static constexpr int kRate = 44100;
    SoundTable table_;
    Synth synth_;
    std::vector<bool> uploaded_;
    std::vector<SoundId> waiting_loops_;
};

}  // namespace rt::web
