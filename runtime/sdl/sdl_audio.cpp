#include "runtime/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <cstring>

namespace rt::sdl {
namespace {

// A WAV file in memory, so that SDL_mixer converts it to the device's format.
std::vector<std::uint8_t> wav(const std::vector<std::int16_t>& s, int rate) {
    const std::uint32_t data = static_cast<std::uint32_t>(s.size() * 2);
    std::vector<std::uint8_t> out(44 + data);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        out[at] = static_cast<std::uint8_t>(v);
        out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    std::memcpy(out.data(), "RIFF", 4);
    put32(4, 36 + data);
    std::memcpy(out.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, static_cast<std::uint32_t>(rate));
    put32(28, static_cast<std::uint32_t>(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(out.data() + 36, "data", 4);
    put32(40, data);
    for (std::size_t i = 0; i < s.size(); ++i) put16(44 + 2 * i, static_cast<std::uint16_t>(s[i]));
    return out;
}

}  // namespace

SdlAudio::SdlAudio(SoundTable table, int rate, const std::function<std::vector<std::int16_t>(SoundId, int)>& samples) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(rate, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(32);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::vector<std::uint8_t> file = wav(samples(static_cast<SoundId>(i), rate), rate);
        chunks_.push_back(Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
    }
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::play(SoundId id, bool loop) {
    if (!open_ || id < 0 || static_cast<std::size_t>(id) >= chunks_.size() || !chunks_[id]) return;
    Mix_PlayChannel(-1, chunks_[id], loop ? -1 : 0);
}

void SdlAudio::stop(SoundId id) {
    if (!open_ || id < 0 || static_cast<std::size_t>(id) >= chunks_.size()) return;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunks_[id]) Mix_HaltChannel(ch);
}

}  // namespace rt::sdl
