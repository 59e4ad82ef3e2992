/*
 * Tracks which sounds are playing by step count alone: play() fixes the step at which a voice
 * ends, and the queries compare it with the caller's `now`. Ended voices stay listed until prune()
 * or stop() removes them.
 */
#include "runtime/sound.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

SoundClock::SoundClock(SoundTable table, int steps_per_second) : table_(table), steps_per_second_(steps_per_second) {}

int SoundClock::duration_steps(SoundId id) const {
    // The 1e-9 absorbs rounding error: a product a hair above 3 gives 3 steps, not 4, while 3.2
    // still gives 4.
    const int steps = static_cast<int>(std::ceil(table_[id].seconds * steps_per_second_ - 1e-9));
    return std::max(steps, 1);
}

void SoundClock::play(SoundId id, bool loop, long long now) {
    // An end of -1 marks a loop, which plays until stop().
    voices_.push_back({id, loop ? -1 : now + duration_steps(id)});
    // Nobody may be reading the list (the window game never does): keep it bounded.
    if (started_.size() >= 4096) started_.erase(started_.begin(), started_.begin() + 2048);
    started_.push_back(id);
}

void SoundClock::stop(SoundId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool SoundClock::playing(SoundId id, long long now) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == id && (v.end < 0 || now < v.end); });
}

std::vector<SoundId> SoundClock::playing_now(long long now) const {
    std::vector<SoundId> out;
    for (const Voice& v : voices_)
        if ((v.end < 0 || now < v.end) && std::find(out.begin(), out.end(), v.id) == out.end()) out.push_back(v.id);
    return out;
}

std::vector<SoundId> SoundClock::take_started() {
    std::vector<SoundId> out;
    out.swap(started_);
    return out;
}

long long SoundClock::next_end(long long now) const {
    long long first = -1;
    // Loops never count here while `now` is 0 or more, since their end is -1.
    for (const Voice& v : voices_)
        if (v.end > now && (first < 0 || v.end < first)) first = v.end;
    return first;
}

void SoundClock::prune(long long now) {
    std::erase_if(voices_, [now](const Voice& v) { return v.end >= 0 && now >= v.end; });
}

}  // namespace rt
