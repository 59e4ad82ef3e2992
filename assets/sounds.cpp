#include "assets/sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace keno {
namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr std::array<rt::SoundDef, snd::Count> kSounds{{
    {"MenuSelect", 0.08},
    {"Ding", 0.40},
    {"Dong", 0.40},
    {"EggCrack", 0.35},
    {"Win", 1.20},
    {"WinJackpot", 2.40},
    {"Lose", 1.10},
    {"Ghostly", 1.80},
    {"DiinoRoar", 1.60},
    {"WolfRoar", 2.20},
    {"BackgroundMusic1", 19.2},
    {"BackgroundMusic2", 19.2},
}};

// A small deterministic noise source for the cracks and roars.
struct Noise {
    std::uint32_t s = 0x1234567u;
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xFFFF) / 32768.0 - 1.0;
    }
};

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double envelope(double t, double len, double attack, double release) {
    if (t < attack) return t / attack;
    if (t > len - release) return std::max(0.0, (len - t) / release);
    return 1.0;
}

// A melody of (midi note, beats) pairs; note 0 is a rest.
struct Note {
    double note, beats;
};

void add_tone(std::vector<double>& out, int rate, double start, double len, double hz, double amp, int shape) {
    const std::size_t a = static_cast<std::size_t>(start * rate);
    const std::size_t n = static_cast<std::size_t>(len * rate);
    for (std::size_t i = 0; i < n && a + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double ph = std::fmod(t * hz, 1.0);
        double v = 0;
        switch (shape) {
            case 0: v = std::sin(2 * kPi * ph); break;                 // sine
            case 1: v = ph < 0.5 ? 0.6 : -0.6; break;                  // square
            case 2: v = 4 * std::abs(ph - 0.5) - 1; break;             // triangle
            default: v = std::sin(2 * kPi * ph) * std::sin(kPi * ph);  // soft
        }
        out[a + i] += v * amp * envelope(t, len, 0.01, std::min(0.08, len / 2));
    }
}

void add_melody(std::vector<double>& out, int rate, const std::vector<Note>& tune, double beat, double amp, int shape,
                double transpose = 0) {
    double t = 0;
    while (t < static_cast<double>(out.size()) / rate - 1e-9) {
        for (const Note& n : tune) {
            if (n.note > 0) add_tone(out, rate, t, n.beats * beat * 0.95, midi_hz(n.note + transpose), amp, shape);
            t += n.beats * beat;
        }
    }
}

}  // namespace

rt::SoundTable sound_table() { return kSounds; }

std::vector<std::int16_t> synthesize(rt::SoundId id, int rate) {
    const double len = kSounds[static_cast<std::size_t>(id)].seconds;
    std::vector<double> w(static_cast<std::size_t>(len * rate), 0.0);
    Noise noise;
    switch (id) {
        case snd::MenuSelect: add_tone(w, rate, 0, 0.07, 1320, 0.5, 2); break;
        case snd::Ding:
            add_tone(w, rate, 0, 0.38, 1568, 0.5, 0);
            add_tone(w, rate, 0, 0.38, 3136, 0.15, 0);
            break;
        case snd::Dong: add_tone(w, rate, 0, 0.38, 392, 0.5, 2); break;
        case snd::EggCrack:
            for (std::size_t i = 0; i < w.size(); ++i) {
                const double t = static_cast<double>(i) / rate;
                const double burst = std::fmod(t, 0.07) < 0.02 ? 1.0 : 0.2;
                w[i] = noise.next() * 0.5 * burst * envelope(t, len, 0.002, 0.1);
            }
            break;
        case snd::Win: {
            const double notes[] = {72, 76, 79, 84};
            for (int i = 0; i < 4; ++i) add_tone(w, rate, i * 0.15, i == 3 ? 0.6 : 0.15, midi_hz(notes[i]), 0.4, 1);
            break;
        }
        case snd::WinJackpot: {
            for (int r = 0; r < 3; ++r)
                for (int i = 0; i < 4; ++i)
                    add_tone(w, rate, r * 0.6 + i * 0.12, 0.12, midi_hz(72 + r * 5 + i * 4), 0.35, 1);
            add_tone(w, rate, 1.8, 0.6, midi_hz(96), 0.35, 0);
            break;
        }
        case snd::Lose: {
            const double notes[] = {67, 64, 60};
            for (int i = 0; i < 3; ++i) add_tone(w, rate, i * 0.3, 0.3, midi_hz(notes[i]), 0.4, 2);
            break;
        }
        case snd::Ghostly:
            for (std::size_t i = 0; i < w.size(); ++i) {
                const double t = static_cast<double>(i) / rate;
                const double hz = 300 + 120 * std::sin(2 * kPi * 1.5 * t);
                w[i] = std::sin(2 * kPi * hz * t) * 0.35 * envelope(t, len, 0.3, 0.6);
            }
            break;
        case snd::DiinoRoar:
        case snd::WolfRoar: {
            const double base = id == snd::DiinoRoar ? 90 : 220;
            double ph = 0, lp = 0;
            for (std::size_t i = 0; i < w.size(); ++i) {
                const double t = static_cast<double>(i) / rate;
                const double hz = base * (1 + 0.4 * std::sin(kPi * t / len));
                ph += hz / rate;
                lp += (noise.next() - lp) * 0.2;
                const double saw = 2 * std::fmod(ph, 1.0) - 1;
                w[i] = (saw * 0.35 + lp * 0.5) * envelope(t, len, 0.1, 0.5);
            }
            break;
        }
        case snd::BackgroundMusic1: {
            // A bright tune over a walking bass, 96 beats per minute.
            const double beat = 0.4;
            add_melody(w, rate,
                       {{72, 1},
                        {74, 0.5},
                        {76, 0.5},
                        {79, 1},
                        {76, 1},
                        {77, 1},
                        {76, 0.5},
                        {74, 0.5},
                        {72, 2},
                        {69, 1},
                        {71, 1},
                        {72, 1},
                        {74, 1},
                        {76, 1.5},
                        {74, 0.5},
                        {72, 2}},
                       beat, 0.16, 2);
            add_melody(w, rate, {{48, 1}, {55, 1}, {52, 1}, {55, 1}, {53, 1}, {57, 1}, {55, 1}, {43, 1}}, beat, 0.18,
                       0);
            break;
        }
        case snd::BackgroundMusic2: {
            // A slow minor tune with a drone, for the night.
            const double beat = 0.6;
            add_melody(w, rate,
                       {{69, 2}, {72, 1}, {71, 1}, {68, 2}, {0, 1}, {64, 1}, {65, 2}, {64, 1}, {62, 1}, {64, 4}}, beat,
                       0.14, 3);
            add_melody(w, rate, {{45, 4}, {44, 4}, {41, 4}, {40, 4}}, beat, 0.16, 0);
            break;
        }
        default: break;
    }
    std::vector<std::int16_t> out(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) out[i] = static_cast<std::int16_t>(std::clamp(w[i], -1.0, 1.0) * 30000);
    return out;
}

}  // namespace keno
