/*
 * Joins two lists generated by the build, one of names and music flags and one of measured
 * lengths, into the constant table handed to the runtime. Both are indexed by the snd:: ids, and
 * the static_asserts stop the build when sizes, names or order disagree.
 */
#include "assets/sounds.hpp"

#include <array>
#include <string_view>

namespace keno {
namespace {

struct Built {
    std::string_view name;
    long long samples;
    int rate;
};

// Written by the build from the sound files it made: name, samples, rate.
constexpr Built kBuilt[] = {
#include "assets/sound_lengths.inc"
};

struct Row {
    std::string_view name;
    bool music;
};

// Written by the configuration from the sound list in cmake/sounds.cmake.
constexpr Row kRows[] = {
#include "assets/sound_rows.inc"
};
static_assert(std::size(kRows) == snd::Count);

// The sizes are compared first, so that one index fits both lists. A zero rate is refused because
// make_table divides by it.
constexpr bool same_order() {
    if (std::size(kBuilt) != std::size(kRows)) return false;
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (kBuilt[i].name != kRows[i].name || kBuilt[i].samples <= 0 || kBuilt[i].rate <= 0) return false;
    return true;
}
static_assert(same_order(), "the built sound table must list every sound, in the order of snd::");

constexpr std::array<rt::SoundDef, snd::Count> make_table() {
    std::array<rt::SoundDef, snd::Count> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The cast keeps the fraction: 66150 samples at 44100 give 1.5 seconds, not 1.
        t[i] = {kRows[i].name, static_cast<double>(kBuilt[i].samples) / kBuilt[i].rate, kRows[i].music};
    }
    return t;
}

constexpr std::array<rt::SoundDef, snd::Count> kSounds = make_table();

}  // namespace

rt::SoundTable sound_table() { return kSounds; }

std::string sound_file(rt::SoundId id) {
    return "sounds/" + std::string(kRows[static_cast<std::size_t>(id)].name) + ".ogg";
}

}  // namespace keno
