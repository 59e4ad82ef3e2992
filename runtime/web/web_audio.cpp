#include "runtime/web/web_audio.hpp"

#include <emscripten.h>

#include <algorithm>

EM_JS(int, kw_audio_ready, (), { return KenoWeb.audioReady() ? 1 : 0; });
EM_JS(void, kw_audio_buffer, (int id, const std::int16_t* samples, int count, int rate),
      { KenoWeb.audioBuffer(id, samples, count, rate); });
EM_JS(void, kw_audio_play, (int id, int loop), { KenoWeb.audioPlay(id, loop != 0); });
EM_JS(void, kw_audio_stop, (int id), { KenoWeb.audioStop(id); });

namespace rt::web {

WebAudio::WebAudio(SoundTable table, Synth synth)
    : table_(table), synth_(std::move(synth)), uploaded_(table.size(), false) {}

void WebAudio::upload(SoundId id) {
    if (uploaded_[static_cast<std::size_t>(id)]) return;
    uploaded_[static_cast<std::size_t>(id)] = true;
    const std::vector<std::int16_t> pcm = synth_ ? synth_(id, kRate) : std::vector<std::int16_t>{};
    if (!pcm.empty()) kw_audio_buffer(id, pcm.data(), static_cast<int>(pcm.size()), kRate);
}

void WebAudio::play(SoundId id, bool loop) {
    if (id < 0 || static_cast<std::size_t>(id) >= table_.size()) return;
    if (!kw_audio_ready()) {
        if (loop && std::find(waiting_loops_.begin(), waiting_loops_.end(), id) == waiting_loops_.end())
            waiting_loops_.push_back(id);
        return;
    }
    upload(id);
    kw_audio_play(id, loop ? 1 : 0);
}

void WebAudio::stop(SoundId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= table_.size()) return;
    std::erase(waiting_loops_, id);
    kw_audio_stop(id);
}

void WebAudio::unlocked() {
    const std::vector<SoundId> loops = std::move(waiting_loops_);
    waiting_loops_.clear();
    for (SoundId id : loops) play(id, true);
}

}  // namespace rt::web
