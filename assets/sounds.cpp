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

constexpr std::array<std::string_view, snd::Count> kNames = {"MenuSelect",
                                                             "Ding",
                                                             "Dong",
                                                             "EggCrack",
                                                             "Win",
                                                             "WinJackpot",
                                                             "Lose",
                                                             "Ghostly",
                                                             "DiinoRoar",
                                                             "WolfRoar",
                                                             "BackgroundMusic1",
                                                             "BackgroundMusic2"};

constexpr bool same_order() {
    if (std::size(kBuilt) != kNames.size()) return false;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kBuilt[i].name != kNames[i] || kBuilt[i].samples <= 0 || kBuilt[i].rate <= 0) return false;
    return true;
}
static_assert(same_order(), "the built sound table must list every sound, in the order of snd::");

constexpr std::array<rt::SoundDef, snd::Count> make_table() {
    std::array<rt::SoundDef, snd::Count> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool music = i == snd::BackgroundMusic1 || i == snd::BackgroundMusic2;
        t[i] = {kNames[i], static_cast<double>(kBuilt[i].samples) / kBuilt[i].rate, music};
    }
    return t;
}

constexpr std::array<rt::SoundDef, snd::Count> kSounds = make_table();

}  // namespace

rt::SoundTable sound_table() { return kSounds; }

std::string sound_file(rt::SoundId id) {
    return "sounds/" + std::string(kNames.at(static_cast<std::size_t>(id))) + ".ogg";
}

}  // namespace keno
