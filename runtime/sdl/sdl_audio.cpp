/*
 * Plays effects from memory and music from files through SDL_mixer, and stays quiet when no device
 * opens. SdlAudio opens the device, loads the sounds in its constructor and keeps two lists
 * indexed by SoundId, where a sound fills its slot in one of them. LateAudio wraps it: requests
 * made before start() are queued, then replayed in order, and later ones are passed straight on.
 * An SDL event watch pauses and resumes the music with the window.
 */
#include "runtime/sdl/sdl_audio.hpp"

#include <SDL.h>
#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace rt::sdl {
namespace {

#ifdef _WIN32
void quiet_audio_libraries() {}  // no ALSA on Windows
#else
// ALSA prints its own lines on standard error when it finds no sound card,
// before SDL hears of the failure. SDL loads ALSA at run time, so its error
// handler is set here the same way, to one that says nothing; without ALSA
// there is nothing to quiet.
extern "C" void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

void quiet_audio_libraries() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // RTLD_NOLOAD finds a copy already in the process; failing that, the library is loaded.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quiet_alsa);
    // The library stays loaded: SDL uses it, and the handler must outlive it.
}
#endif

}  // namespace

SdlAudio::SdlAudio(SoundTable table, const std::string& dir, const std::function<std::string(SoundId)>& file) {
    // Must come before SDL starts audio, which is when ALSA would print.
    quiet_audio_libraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silent_ = SDL_GetError();
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        silent_ = Mix_GetError();
        // Gives back the subsystem here, as the destructor does nothing while chunks_ is empty.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(32);
    chunks_.assign(table.size(), nullptr);
    music_.assign(table.size(), nullptr);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string path = dir + file(static_cast<SoundId>(i));
        const bool ok = table[i].music ? (music_[i] = Mix_LoadMUS(path.c_str())) != nullptr
                                       : (chunks_[i] = Mix_LoadWAV(path.c_str())) != nullptr;
        // Loading goes on after a failure, but one bad file is enough to leave open_ false.
        if (!ok && error_.empty()) error_ = path + ": " + Mix_GetError();
    }
    open_ = error_.empty();
    SDL_AddEventWatch(on_event, this);
}

SdlAudio::~SdlAudio() {
    if (chunks_.empty()) return;  // never opened
    // The watch holds a bare pointer to this object, so it goes first.
    SDL_DelEventWatch(on_event, this);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk* c : chunks_)
        if (c) Mix_FreeChunk(c);
    for (Mix_Music* m : music_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL calls this as the event is queued, so the music reacts without the game's loop taking part.
int SdlAudio::on_event(void* self, SDL_Event* event) {
    auto* audio = static_cast<SdlAudio*>(self);
    if (event->type != SDL_WINDOWEVENT || audio->current_music_ < 0) return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: Mix_PauseMusic(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: Mix_ResumeMusic(); break;
        default: break;
    }
    return 0;
}

void SdlAudio::play(SoundId id, bool loop) {
    if (id < 0 || static_cast<std::size_t>(id) >= chunks_.size()) return;
    if (Mix_Music* m = music_[id]) {
        // One track at a time: a new one takes over from the last.
        if (Mix_PlayMusic(m, loop ? -1 : 1) == 0) current_music_ = id;
    } else if (Mix_Chunk* c = chunks_[id]) {
        // With all 32 channels busy the effect is not played.
        Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
}

void SdlAudio::stop(SoundId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= chunks_.size()) return;
    if (music_[id]) {
        // Stopping a track that another has replaced must not silence the new one.
        if (current_music_ == id) {
            Mix_HaltMusic();
            current_music_ = -1;
        }
        return;
    }
    // One effect can sound on several channels at once, and all of them stop. The argument -1 only
    // asks for the number of channels.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunks_[id]) Mix_HaltChannel(ch);
}

LateAudio::LateAudio(SoundTable table, std::string dir, std::function<std::string(SoundId)> file)
    : table_(table), dir_(std::move(dir)), file_(std::move(file)) {
    for (std::size_t i = 0; i < table_.size() && error_.empty(); ++i) {
        const std::string path = dir_ + file_(static_cast<SoundId>(i));
        if (SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb"))
            SDL_RWclose(in);
        else
            error_ = path + ": " + SDL_GetError();
    }
}

void LateAudio::start() {
    if (audio_) return;
    audio_ = std::make_unique<SdlAudio>(table_, dir_, file_);
    const std::vector<Asked> asked = std::move(asked_);
    asked_.clear();
    // Without sound the queued requests are dropped.
    if (!audio_->open()) return;
    for (const Asked& a : asked) a.play ? audio_->play(a.id, a.loop) : audio_->stop(a.id);
}

const std::string& LateAudio::silent() const {
    static const std::string none;
    return audio_ ? audio_->silent() : none;
}

void LateAudio::play(SoundId id, bool loop) {
    if (!audio_)
        asked_.push_back({true, id, loop});
    else if (audio_->open())
        audio_->play(id, loop);
}

void LateAudio::stop(SoundId id) {
    if (!audio_)
        asked_.push_back({false, id, false});
    else if (audio_->open())
        audio_->stop(id);
}

}  // namespace rt::sdl
