#pragma once
// Sound through SDL_mixer. Without an audio device the game stays silent;
// nothing fails.
#include <SDL_mixer.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/sound.hpp"

namespace rt::sdl {

class SdlAudio final : public SoundSink {
public:
    // `samples` gives each sound's mono 16-bit samples at `rate`.
    SdlAudio(SoundTable table, int rate, const std::function<std::vector<std::int16_t>(SoundId, int)>& samples);
    ~SdlAudio() override;
    bool open() const { return open_; }
    void play(SoundId id, bool loop) override;
    void stop(SoundId id) override;

private:
    bool open_ = false;
    std::vector<Mix_Chunk*> chunks_;
};

}  // namespace rt::sdl
