#pragma once
// Sound through SDL_mixer, from the sound files the build made: the effects
// are decoded into memory once, the music tracks (SoundDef::music) stream
// from their files, one at a time. Without an audio device the game stays
// silent and the rest of it plays the same; the audio libraries' own
// complaints about the missing device are kept off standard error. While the
// window is minimised or hidden the music pauses, and it resumes on return.
#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound.hpp"

namespace rt::sdl {

class SdlAudio final : public SoundSink {
public:
    // `dir` is the assets folder; `file(id)` the sound's file inside it.
    SdlAudio(SoundTable table, const std::string& dir, const std::function<std::string(SoundId)>& file);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False when there is no sound: no device (silent()) or a file that would
    // not load (error()).
    bool open() const { return open_; }
    // Why the game plays silently, when there is no device.
    const std::string& silent() const { return silent_; }
    // A sound file that is missing or broken; the sound stays silent.
    const std::string& error() const { return error_; }

    void play(SoundId id, bool loop) override;
    void stop(SoundId id) override;

private:
    static int on_event(void* self, SDL_Event* event);
    bool open_ = false;
    std::string silent_, error_;
    std::vector<Mix_Chunk*> chunks_;  // effects; null for music
    std::vector<Mix_Music*> music_;   // music; null for effects
    SoundId current_music_ = -1;
};

// SdlAudio opened late: construction only checks that the sound files are
// there (error()); start() opens the device and decodes the effects, which
// takes a while, so the window calls it once its first frame shows. Sounds
// started and stopped before that are passed on then, in order.
class LateAudio final : public SoundSink {
public:
    LateAudio(SoundTable table, std::string dir, std::function<std::string(SoundId)> file);
    void start();
    // After start(): why the game plays silently (no device), or a sound
    // file that would not load.
    const std::string& silent() const;
    const std::string& error() const { return audio_ ? audio_->error() : error_; }

    void play(SoundId id, bool loop) override;
    void stop(SoundId id) override;

private:
    struct Asked {
        bool play;
        SoundId id;
        bool loop;
    };
    SoundTable table_;
    std::string dir_;
    std::function<std::string(SoundId)> file_;
    std::string error_;
    std::unique_ptr<SdlAudio> audio_;
    std::vector<Asked> asked_;
};

}  // namespace rt::sdl
