#pragma once
// Sound as the game sees it: play once or looping, stop every playing
// instance of a sound, ask whether one is playing. The sound clock counts
// each sound's time in steps from its known duration, so "is playing"
// answers the same in every backend; a backend's sink only makes it audible.
#include <span>
#include <string_view>
#include <vector>

#include "runtime/types.hpp"

namespace rt {

struct SoundDef {
    std::string_view name;
    double seconds = 0;  // length of one play
    bool music = false;  // a long piece that a backend streams rather than holds decoded
};

using SoundTable = std::span<const SoundDef>;

// Where a backend hears about sounds being started and stopped.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void play(SoundId id, bool loop) = 0;
    virtual void stop(SoundId id) = 0;
};

class SoundClock {
public:
    SoundClock(SoundTable table, int steps_per_second);

    void play(SoundId id, bool loop, long long now);
    void stop(SoundId id);
    bool playing(SoundId id, long long now) const;
    std::vector<SoundId> playing_now(long long now) const;
    // Sounds started since the last call, in order.
    std::vector<SoundId> take_started();
    int duration_steps(SoundId id) const;
    // The first step after `now` at which a sound playing now stops playing
    // by itself; -1 when none will (nothing plays, or only loops).
    long long next_end(long long now) const;
    void prune(long long now);

private:
    struct Voice {
        SoundId id;
        long long end;  // first step at which it no longer plays; -1 loops
    };
    SoundTable table_;
    int steps_per_second_;
    std::vector<Voice> voices_;
    std::vector<SoundId> started_;
};

}  // namespace rt
