// The built sound files against the game: the sound table agrees with every
// file to the step, the loops are seamless for the desktop and the browser,
// the loudest moment of a game does not clip, and each sound's loudness keeps
// its place in the mix. The files are decoded by
// SDL_mixer on its silent "dummy" driver, as the game decodes them, so no
// sound device is needed.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "assets/sounds.hpp"
#include "core/keno.hpp"
#include "game/game_def.hpp"
#include "tools/sound/loudness.hpp"

namespace keno {
namespace {

constexpr int kRate = 44100;

// Stereo 16-bit samples of a whole file at 44100 Hz.
struct Pcm {
    std::vector<std::int16_t> s;
    std::size_t frames() const { return s.size() / 2; }
    int peak() const {
        int p = 0;
        for (std::int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
        return p;
    }
};

class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::string path(const std::string& file) { return std::string(KENO_ASSETS_DIR) + "/" + file; }

    static Pcm decode(const std::string& file) {
        static std::map<std::string, Pcm> cache;
        if (auto it = cache.find(file); it != cache.end()) return it->second;
        Pcm p;
        Mix_Chunk* c = Mix_LoadWAV(path(file).c_str());
        EXPECT_NE(c, nullptr) << file << ": " << Mix_GetError();
        if (!c) return p;
        p.s.resize(c->alen / 2);
        std::copy_n(reinterpret_cast<const std::int16_t*>(c->abuf), p.s.size(), p.s.begin());
        Mix_FreeChunk(c);
        return cache[file] = p;
    }
    static Pcm decode(rt::SoundId id) { return decode(sound_file(id)); }

    static int steps(double seconds) {
        const rt::SoundDef d{"", seconds};
        return rt::SoundClock(std::span(&d, 1), game_def().steps_per_second).duration_steps(0);
    }
};

TEST_F(SoundFiles, TheTableAgreesWithEveryFileToTheStep) {
    for (rt::SoundId id = 0; id < snd::Count; ++id) {
        const rt::SoundDef& d = sound_table()[static_cast<std::size_t>(id)];
        const Pcm p = decode(id);
        ASSERT_GT(p.frames(), 0u) << d.name;
        EXPECT_EQ(steps(d.seconds), steps(static_cast<double>(p.frames()) / kRate)) << d.name;
        EXPECT_GT(p.peak(), 1000) << d.name << " is silent";
        if (d.music) {
            // The game streams the tracks: they must open as music too.
            Mix_Music* m = Mix_LoadMUS(path(sound_file(id)).c_str());
            ASSERT_NE(m, nullptr) << d.name << ": " << Mix_GetError();
            EXPECT_NEAR(Mix_MusicDuration(m), d.seconds, 1.0 / game_def().steps_per_second) << d.name;
            Mix_FreeMusic(m);
            EXPECT_GE(d.seconds, 60.0) << d.name;
            EXPECT_LE(d.seconds, 120.0) << d.name;
        }
    }
}

// Mean absolute change from one sample to the next, left channel.
double roughness(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from + 1; i < to; ++i) sum += std::abs(s[2 * i] - s[2 * (i - 1)]);
    return sum / static_cast<double>(to - from - 1);
}

TEST_F(SoundFiles, TheMusicLoopsWithoutAClick) {
    for (rt::SoundId id : {rt::SoundId{snd::BackgroundMusic1}, rt::SoundId{snd::BackgroundMusic2}}) {
        const Pcm p = decode(id);
        const std::size_t n = p.frames();
        ASSERT_GT(n, 2u * kRate);
        // Around the seam (end, then start again) the wave moves no more than
        // it does anywhere near it: no jump, no gap of silence.
        std::vector<std::int16_t> seam(p.s.end() - 2 * 2048, p.s.end());
        seam.insert(seam.end(), p.s.begin(), p.s.begin() + 2 * 2048);
        const double jump = std::abs(seam[2 * 2048] - seam[2 * 2047]);
        const double usual = roughness(p.s, n / 2, n / 2 + kRate);
        EXPECT_LT(jump, 8 * usual + 200) << sound_table()[static_cast<std::size_t>(id)].name;
        const double around = roughness(seam, 0, seam.size() / 2);
        EXPECT_GT(around, usual / 20) << "silence at the seam of " << sound_table()[static_cast<std::size_t>(id)].name;
    }
}

// The browser's files and their loop points, from sounds.json.
struct WebSound {
    std::string name, file;
    double seconds = 0, loop_start = 0, loop_end = 0;
    bool loop = false;
};

std::vector<WebSound> web_sounds() {
    std::ifstream in(std::string(KENO_ASSETS_DIR) + "/sounds/sounds.json");
    std::vector<WebSound> out;
    std::string line;
    auto field = [](const std::string& l, const std::string& key) -> std::string {
        const auto at = l.find("\"" + key + "\": ");
        if (at == std::string::npos) return "";
        std::string v = l.substr(at + key.size() + 4);
        v = v.substr(0, v.find_first_of(",}"));
        if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
        return v;
    };
    while (std::getline(in, line)) {
        if (line.find("\"name\"") == std::string::npos) continue;
        WebSound w;
        w.name = field(line, "name");
        w.file = field(line, "file");
        w.seconds = std::stod(field(line, "seconds"));
        w.loop = field(line, "loop") == "true";
        if (w.loop) {
            w.loop_start = std::stod(field(line, "loopStart"));
            w.loop_end = std::stod(field(line, "loopEnd"));
        }
        out.push_back(w);
    }
    return out;
}

TEST_F(SoundFiles, TheBrowserFilesMatchTheTableAndLoopBetweenTheirPoints) {
    const std::vector<WebSound> web = web_sounds();
    ASSERT_EQ(web.size(), static_cast<std::size_t>(snd::Count));
    for (rt::SoundId id = 0; id < snd::Count; ++id) {
        const rt::SoundDef& d = sound_table()[static_cast<std::size_t>(id)];
        const WebSound& w = web[static_cast<std::size_t>(id)];
        EXPECT_EQ(w.name, d.name);
        EXPECT_EQ(w.loop, d.music) << d.name;
        EXPECT_EQ(steps(w.seconds), steps(d.seconds)) << d.name;
        const Pcm p = decode("sounds/" + w.file);
        ASSERT_GT(p.frames(), 0u) << w.file;
        if (!w.loop) continue;
        EXPECT_EQ(steps(w.loop_end - w.loop_start), steps(d.seconds)) << d.name;
        // The file holds a copy of the loop's edges around it, so whatever
        // padding the decoder keeps or drops, a stretch after loopEnd sounds
        // like the same stretch after loopStart.
        const auto a = static_cast<std::size_t>(std::llround(w.loop_start * kRate));
        const auto b = static_cast<std::size_t>(std::llround(w.loop_end * kRate));
        ASSERT_LT(b + kRate / 5, p.frames()) << w.file;
        double dot = 0, ea = 0, eb = 0;
        for (std::size_t i = 0; i < kRate / 5; ++i) {
            const double x = p.s[2 * (a + i)], y = p.s[2 * (b + i)];
            dot += x * y;
            ea += x * x;
            eb += y * y;
        }
        EXPECT_GT(dot / std::sqrt(ea * eb), 0.9) << w.file << ": the stretches after loopStart and loopEnd differ";
    }
}

// The loudness of a built file in LUFS, as decoded for the game.
double lufs_of(const Pcm& p) {
    std::vector<float> f(p.s.size());
    std::transform(p.s.begin(), p.s.end(), f.begin(), [](std::int16_t v) { return v / 32768.0f; });
    return keno_loudness::integrated_lufs(f, 2, kRate);
}

TEST(Loudness, MeasuresAsTheStandardDoes) {
    // A 1 kHz sine peaking at -20 dBFS on both channels reads -20 LUFS (the
    // standard's own check: a full-scale one on one channel reads -3.01);
    // silence reads -70; a tone half as loud reads 6 dB lower; a mono tone
    // counts on both channels.
    auto tone = [](double amplitude, int channels, double seconds) {
        std::vector<float> s;
        for (int i = 0; i < static_cast<int>(seconds * kRate); ++i)
            for (int c = 0; c < channels; ++c)
                s.push_back(static_cast<float>(amplitude * std::sin(2 * 3.14159265358979 * 1000 * i / kRate)));
        return s;
    };
    const double a = std::pow(10.0, -20 / 20.0);
    const double stereo = keno_loudness::integrated_lufs(tone(a, 2, 3), 2, kRate);
    EXPECT_NEAR(stereo, -20, 0.05);
    EXPECT_NEAR(keno_loudness::integrated_lufs(tone(a / 2, 2, 3), 2, kRate), stereo - 6.02, 0.05);
    EXPECT_NEAR(keno_loudness::integrated_lufs(tone(a, 1, 3), 1, kRate), stereo, 0.05);
    EXPECT_EQ(keno_loudness::integrated_lufs(std::vector<float>(2 * kRate, 0.0f), 2, kRate), -70);
    // A tail 40 dB quieter after a loud stretch is gated out (it would pull
    // the mean 3 dB down); a short click is one block.
    std::vector<float> loud_then_quiet = tone(a, 2, 2);
    const std::vector<float> quiet = tone(a / 100, 2, 2);
    loud_then_quiet.insert(loud_then_quiet.end(), quiet.begin(), quiet.end());
    EXPECT_NEAR(keno_loudness::integrated_lufs(loud_then_quiet, 2, kRate), stereo, 0.5);
    EXPECT_LT(keno_loudness::integrated_lufs(tone(a, 2, 0.04), 2, kRate), stereo - 9);
}

// The mix by role: a jackpot loudest, a win above a loss, a hit above a miss,
// the egg's crack clearly above the music, nothing under the music, and the
// music quiet enough to talk over.
TEST_F(SoundFiles, EachSoundsLoudnessKeepsItsRole) {
    std::map<std::string, double> l;
    for (rt::SoundId id = 0; id < snd::Count; ++id) {
        const std::string name(sound_table()[static_cast<std::size_t>(id)].name);
        l[name] = lufs_of(decode(id));
        RecordProperty(name + "_lufs", std::to_string(l[name]));
        std::cout << name << ' ' << l[name] << " LUFS\n";
    }
    const double music = std::max(l["BackgroundMusic1"], l["BackgroundMusic2"]);
    EXPECT_LE(music, -25.0) << "the music is too loud to talk over";
    for (const char* loss : {"Lose", "Ghostly"}) EXPECT_GT(l["Win"], l[loss] + 1.5) << loss;
    for (const auto& [name, v] : l) {
        if (name != "WinJackpot") {
            EXPECT_GT(l["WinJackpot"], v) << name;
        }
    }
    EXPECT_GT(l["Ding"], l["Dong"] + 1.5);
    EXPECT_GT(l["EggCrack"], music + 4.0);
    for (const auto& [name, v] : l) {
        if (name.rfind("BackgroundMusic", 0) != 0) {
            EXPECT_GT(v, music) << name << " is under the music";
        }
    }
}

TEST_F(SoundFiles, TheLoudestMomentOfAGameDoesNotClip) {
    // At the fastest draw speed a number is drawn every 12 steps and its
    // sound rings over the next; an egg cracks in the step its number is
    // drawn, three eggs at most and on consecutive numbers at worst; the
    // cameo's roar lands anywhere among the draws; the music plays under
    // all of it. Every such moment is mixed as the mixer would (full volume,
    // summed), and the music's own peak is added on top wherever it falls.
    const int draw_steps = 12;
    const std::size_t step = kRate / game_def().steps_per_second;
    const int music_peak =
        std::max(decode(rt::SoundId{snd::BackgroundMusic1}).peak(), decode(rt::SoundId{snd::BackgroundMusic2}).peak());
    const Pcm egg = decode(rt::SoundId{snd::EggCrack});
    int worst = 0;
    for (rt::SoundId roar_id : {rt::SoundId{snd::DiinoRoar}, rt::SoundId{snd::WolfRoar}}) {
        const Pcm roar = decode(roar_id);
        const std::size_t span = roar.frames() + 4 * draw_steps * step;
        for (int pattern = 0; pattern < 3; ++pattern) {  // every hit, every miss, alternating
            // The draws around the roar: the roar starts `offset` steps after draw 0.
            for (int offset = 0; offset < draw_steps; ++offset) {
                std::vector<int> mix(2 * span, 0);
                auto add = [&](const Pcm& p, std::size_t at) {
                    for (std::size_t i = 0; i < p.s.size() && 2 * at + i < mix.size(); ++i) mix[2 * at + i] += p.s[i];
                };
                std::vector<std::size_t> draws;
                for (std::size_t k = 0; k * draw_steps * step < span; ++k) {
                    const bool hit = pattern == 0 || (pattern == 2 && k % 2 == 0);
                    draws.push_back(k * draw_steps * step);
                    add(decode(rt::SoundId{hit ? snd::Ding : snd::Dong}), draws.back());
                }
                add(roar, static_cast<std::size_t>(offset) * step);
                for (std::size_t first = 0; first + 3 <= draws.size(); ++first) {
                    std::vector<int> with_eggs = mix;
                    for (std::size_t e = first; e < first + 3; ++e)
                        for (std::size_t i = 0; i < egg.s.size() && 2 * draws[e] + i < with_eggs.size(); ++i)
                            with_eggs[2 * draws[e] + i] += egg.s[i];
                    for (int v : with_eggs) worst = std::max(worst, std::abs(v));
                }
            }
        }
    }
    const int total = worst + music_peak;
    RecordProperty("effects_peak", worst);
    RecordProperty("music_peak", music_peak);
    std::cout << "worst case: effects " << worst << " + music " << music_peak << " = " << total << " of 32767 ("
              << 20 * std::log10(total / 32767.0) << " dBFS)\n";
    // Half a decibel below full scale: room for a resampler's overshoot.
    EXPECT_LT(total, 30934);
}

}  // namespace
}  // namespace keno
