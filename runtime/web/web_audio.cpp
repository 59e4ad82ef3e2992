/*
 * Hands sounds to the page by their index in the table, once the index is checked. A loop asked
 * for before the page is ready waits in a list, once however often it is asked for; unlocked()
 * starts those waiting.
 */
#include "runtime/web/web_audio.hpp"

#include <emscripten.h>

#include <algorithm>

EM_JS(int, kw_audio_ready, (), { return KenoWeb.audioReady() ? 1 : 0; });
EM_JS(void, kw_audio_play, (int id, int loop), { KenoWeb.audioPlay(id, loop != 0); });
EM_JS(void, kw_audio_stop, (int id), { KenoWeb.audioStop(id); });

namespace rt::web {

WebAudio::WebAudio(SoundTable table) : table_(table) {}

void WebAudio::play(SoundId id, bool loop) {
    if (id < 0 || static_cast<std::size_t>(id) >= table_.size()) return;
    if (!kw_audio_ready()) {
        if (loop && std::find(waiting_loops_.begin(), waiting_loops_.end(), id) == waiting_loops_.end())
            waiting_loops_.push_back(id);
        return;
    }
    kw_audio_play(id, loop ? 1 : 0);
}

void WebAudio::stop(SoundId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= table_.size()) return;
    std::erase(waiting_loops_, id);
    kw_audio_stop(id);
}

void WebAudio::unlocked() {
    // The list is emptied before the loop, as play() puts a sound back on it if the page is still
    // not ready.
    const std::vector<SoundId> loops = std::move(waiting_loops_);
    waiting_loops_.clear();
    for (SoundId id : loops) play(id, true);
}

}  // namespace rt::web
