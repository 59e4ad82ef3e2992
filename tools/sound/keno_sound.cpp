// keno-sound: the build-time sound tool. It turns the synthesiser's renders of
// the music into seamless loops, makes the sound effects (our own synthesis,
// or a sound-font render trimmed and levelled), measures the files the build
// wrote and writes the game's sound table from them.
//
//   keno-sound loop IN.wav SOURCE.abc LUFS OUT.wav WEB.wav
//       Cuts the render on its bar grid (the loop's length in beats and the
//       tempo come from the ABC source), folds everything after the cut (the
//       reverb tail) back onto the start, levels the loop to the loudness LUFS
//       and writes it as OUT.wav. WEB.wav holds the same loop with a copy of its last and
//       first half second around it, so that a player looping between
//       loopStart and loopEnd stays seamless even when its decoder shifts the
//       samples by the codec's padding.
//   keno-sound effect NAME OUT.wav [IN.wav]
//       Makes the effect NAME from its recipe below, from IN.wav if the recipe
//       starts from a sound-font render.
//   keno-sound loudness FILE.wav
//       Prints the file's integrated loudness in LUFS (tools/sound/loudness.hpp, by libebur128).
//   keno-sound info NAME DECODED.wav KIND > NAME.info
//       One line for the table: the name, the length in samples and the rate of
//       the file as the decoder gives it back, and for music the loop points.
//   keno-sound table OUT.inc OUT.json INFO...
//       The game's table of lengths (C++ initialisers, in the order given) and
//       the same data with the loop points for the browser.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/sound/loudness.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;
// The margin of the browser's loop file on each side, in samples.
constexpr int kWebMargin = kRate / 2;

struct Audio {
    int rate = kRate;
    int channels = 1;
    std::vector<float> s;  // interleaved
    std::size_t frames() const { return s.size() / static_cast<std::size_t>(channels); }
};

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Reads a RIFF WAVE file of 16-bit integer or 32-bit float samples.
Audio read_wav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read " + path);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        fail(path + " is not a WAVE file");
    Audio a;
    int format = 0, bits = 0;
    bool have_fmt = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(&b[at + 4]);
        const std::size_t body = at + 8;
        // A streamed file may say its data runs to the end (or further).
        const std::size_t end = std::min<std::size_t>(b.size(), body + size);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && end - body >= 16) {
            format = le16(&b[body]);
            a.channels = le16(&b[body + 2]);
            a.rate = static_cast<int>(le32(&b[body + 4]));
            bits = le16(&b[body + 14]);
            if (format == 0xFFFE && end - body >= 26) format = le16(&b[body + 24]);  // extensible
            have_fmt = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (!have_fmt || a.channels < 1) fail(path + ": data before format");
            if (format == 1 && bits == 16) {
                for (std::size_t i = body; i + 2 <= end; i += 2)
                    a.s.push_back(static_cast<std::int16_t>(le16(&b[i])) / 32768.0f);
            } else if (format == 3 && bits == 32) {
                for (std::size_t i = body; i + 4 <= end; i += 4) {
                    const std::uint32_t u = le32(&b[i]);
                    float f;
                    std::memcpy(&f, &u, 4);
                    a.s.push_back(f);
                }
            } else {
                fail(path + ": only 16-bit or float samples");
            }
            a.s.resize(a.frames() * static_cast<std::size_t>(a.channels));
            return a;
        }
        at = body + size + (size & 1);
    }
    fail(path + " has no samples");
}

// Writes 16-bit samples; anything past full scale is a fault of the recipe.
void write_wav(const std::string& path, const Audio& a) {
    std::vector<unsigned char> b;
    b.reserve(44 + a.s.size() * 2);
    auto text = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    const auto data = static_cast<std::uint32_t>(a.s.size() * 2);
    const auto channels = static_cast<std::uint32_t>(a.channels), rate = static_cast<std::uint32_t>(a.rate);
    text("RIFF");
    put(36 + data, 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(1, 2);  // integer samples
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * 2, 4);
    put(channels * 2, 2);
    put(16, 2);
    text("data");
    put(data, 4);
    for (float v : a.s) {
        if (!(std::abs(v) <= 1.0f)) fail(path + ": sample past full scale");
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0f))), 2);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!out) fail("cannot write " + path);
}

float peak(const Audio& a) {
    float p = 0;
    for (float v : a.s) p = std::max(p, std::abs(v));
    return p;
}

void scale_to(Audio& a, double target, const std::string& what) {
    const float p = peak(a);
    if (p < 1e-4f) fail(what + " is silent");
    for (float& v : a.s) v = static_cast<float>(v * target / p);
}

double loudness(const Audio& a) { return keno_loudness::integrated_lufs(a.s, a.channels, a.rate); }

// Scales the sound to the loudness `lufs`; no sample may reach past `ceiling`.
void level_to(Audio& a, double lufs, double ceiling, const std::string& what) {
    const double now = loudness(a);
    if (now <= -70.0) fail(what + " is silent");
    const double gain = std::pow(10.0, (lufs - now) / 20.0);
    for (float& v : a.s) v = static_cast<float>(v * gain);
    if (peak(a) > ceiling)
        fail(what + ": at " + std::to_string(lufs) + " LUFS its peak " + std::to_string(peak(a)) + " passes " +
             std::to_string(ceiling));
}

// ---------------------------------------------------------------------------
// Music loops

// The loop's length in samples from the ABC source: "Q:1/4=N" gives the
// tempo (the MIDI file holds it in whole microseconds per quarter note) and a
// comment "% loop: B beats" the loop's length in quarter notes.
std::size_t loop_frames(const std::string& abc_path, int rate) {
    std::ifstream in(abc_path);
    if (!in) fail("cannot read " + abc_path);
    double bpm = 0, beats = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Q:1/4=", 0) == 0 && bpm == 0) bpm = std::stod(line.substr(6));
        if (line.rfind("% loop:", 0) == 0) beats = std::stod(line.substr(7));
    }
    if (bpm <= 0 || beats <= 0) fail(abc_path + " needs Q:1/4=N and a '% loop: B beats' line");
    const double quarter_us = std::round(60e6 / bpm);
    return static_cast<std::size_t>(std::llround(beats * quarter_us * rate / 1e6));
}

// Holds every sample of a looping piece within `ceiling` by turning the
// gain down around its loudest moments. The gain needed at each sample is
// held over the window around it and then averaged over half that window, so
// it never rises above what any sample needs and moves smoothly; indices wrap,
// so the gain is continuous across the seam too.
void limit_loop(Audio& a, double ceiling) {
    const std::size_t n = a.frames(), ch = static_cast<std::size_t>(a.channels);
    const std::size_t w = 1024;  // 23 ms each side
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        double p = 0;
        for (std::size_t c = 0; c < ch; ++c) p = std::max(p, static_cast<double>(std::abs(a.s[i * ch + c])));
        need[i] = p > ceiling ? ceiling / p : 1.0;
    }
    // Sliding minimum over [i - w, i + w], wrapping, with a monotonic queue.
    std::vector<double> held(n);
    std::vector<std::size_t> q;  // positions into the unwrapped run
    std::size_t head = 0;
    auto at = [&](std::size_t k) { return need[(k + n - w % n) % n]; };  // k runs from i - w
    for (std::size_t k = 0; k < n + 2 * w; ++k) {
        while (q.size() > head && at(q.back()) >= at(k)) q.pop_back();
        q.push_back(k);
        if (k >= 2 * w) {
            while (q[head] + 2 * w < k) ++head;
            held[k - 2 * w] = at(q[head]);
        }
    }
    // Average over [i - w/2, i + w/2], wrapping, from running sums.
    const std::size_t h = w / 2;
    std::vector<double> sum(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + held[i];
    auto range = [&](long long from, long long to) {  // sum of held[from..to), wrapping, to - from <= n
        const long long N = static_cast<long long>(n);
        double total = 0;
        while (from < 0) from += N, to += N;
        for (long long k = from; k < to;) {
            const long long i = k % N, len = std::min(to - k, N - i);
            total += sum[static_cast<std::size_t>(i + len)] - sum[static_cast<std::size_t>(i)];
            k += len;
        }
        return total;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const long long c = static_cast<long long>(i), hh = static_cast<long long>(h);
        const double g = range(c - hh, c + hh + 1) / static_cast<double>(2 * h + 1);
        for (std::size_t k = 0; k < ch; ++k) a.s[i * ch + k] = static_cast<float>(a.s[i * ch + k] * g);
    }
}

void cmd_loop(const std::string& in_path, const std::string& abc, double target, const std::string& out_path,
              const std::string& web_path) {
    Audio a = read_wav(in_path);
    const std::size_t L = loop_frames(abc, a.rate);
    const std::size_t ch = static_cast<std::size_t>(a.channels);
    if (a.frames() < L) fail(in_path + " is shorter than its loop");
    Audio loop{a.rate, a.channels, std::vector<float>(a.s.begin(), a.s.begin() + static_cast<long>(L * ch))};
    // The tail after the cut rings on over the loop's start. Its last 50 ms
    // fade out, in case the renderer stopped before the ring died away.
    const std::size_t tail = a.frames() - L;
    const std::size_t fade = std::min<std::size_t>(tail, static_cast<std::size_t>(a.rate / 20));
    for (std::size_t i = 0; i < tail; ++i) {
        const float g = i + fade >= tail ? static_cast<float>(tail - i) / static_cast<float>(fade + 1) : 1.0f;
        for (std::size_t c = 0; c < ch; ++c) loop.s[(i % L) * ch + c] += a.s[(L + i) * ch + c] * g;
    }
    // Levelled 4 dB hotter than its ceiling and limited back to it, so the
    // piece sounds fuller under the effects without reaching further; then
    // brought to its loudness.
    constexpr double kMusicCeiling = 0.22;
    scale_to(loop, kMusicCeiling * 1.6, in_path);
    limit_loop(loop, kMusicCeiling);
    level_to(loop, target, kMusicCeiling * 1.2, in_path);
    write_wav(out_path, loop);

    const std::size_t m = std::min<std::size_t>(kWebMargin, L);
    Audio web{a.rate, a.channels, {}};
    web.s.insert(web.s.end(), loop.s.end() - static_cast<long>(m * ch), loop.s.end());
    web.s.insert(web.s.end(), loop.s.begin(), loop.s.end());
    web.s.insert(web.s.end(), loop.s.begin(), loop.s.begin() + static_cast<long>(m * ch));
    write_wav(web_path, web);
}

// ---------------------------------------------------------------------------
// Effects

struct Noise {
    std::uint32_t s;
    explicit Noise(std::uint32_t seed) : s(seed) {}
    double next() {  // uniform in [-1, 1)
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s >> 8) / 8388608.0 - 1.0;
    }
};

// A band-pass biquad (constant peak gain), retuned sample by sample.
struct BandPass {
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void tune(double hz, double q) {
        const double w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

struct LowPass {  // one pole
    double k = 0, y = 0;
    void tune(double hz) { k = 1 - std::exp(-2 * kPi * hz / kRate); }
    double operator()(double x) { return y += k * (x - y); }
};

// A sawtooth without aliasing (PolyBLEP), phase advanced by hz per sample.
struct Saw {
    double ph = 0;
    double operator()(double hz) {
        const double dt = hz / kRate;
        ph += dt;
        if (ph >= 1) ph -= 1;
        double v = 2 * ph - 1;
        if (ph < dt) {
            const double t = ph / dt;
            v -= t + t - t * t - 1;
        } else if (ph > 1 - dt) {
            const double t = (ph - 1) / dt;
            v -= t * t + t + t + 1;
        }
        return v;
    }
};

// A smooth step from a to b between t0 and t1.
double glide(double t, double t0, double t1, double a, double b) {
    if (t <= t0) return a;
    if (t >= t1) return b;
    const double u = (t - t0) / (t1 - t0);
    return a + (b - a) * u * u * (3 - 2 * u);
}

// Attack, then hold, then a release to zero that ends with the sound.
double shape(double t, double len, double attack, double release) {
    double g = t < attack ? std::sin(0.5 * kPi * t / attack) : 1.0;
    if (t > len - release) g *= std::max(0.0, (len - t) / release);
    return g;
}

// A voice: a glottal source through three formants. f0, the formants and the
// breath are functions of time.
struct Formant {
    double hz, q, gain;
};
using Vowel = std::function<std::array<Formant, 3>(double)>;

std::vector<double> voice(double len, const std::function<double(double)>& f0, const Vowel& vowel, double breath,
                          std::uint32_t seed, double bright = 2500) {
    const std::size_t n = static_cast<std::size_t>(len * kRate);
    std::vector<double> out(n);
    Saw saw;
    Noise noise(seed);
    std::array<BandPass, 3> bp;
    LowPass soft, softer;
    soft.tune(bright);
    softer.tune(bright);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double src = softer(soft(saw(f0(t)))) + breath * noise.next();
        const auto f = vowel(t);
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            bp[k].tune(f[k].hz, f[k].q);
            v += f[k].gain * bp[k](src);
        }
        out[i] = v;
    }
    return out;
}

// A few echoes, fed back, for space.
void echo(std::vector<double>& w, double delay, double feedback, double wet) {
    const std::size_t d = static_cast<std::size_t>(delay * kRate);
    std::vector<double> line(w.size(), 0.0);
    for (std::size_t i = d; i < w.size(); ++i) line[i] = (w[i - d] + line[i - d]) * feedback;
    for (std::size_t i = 0; i < w.size(); ++i) w[i] += wet * line[i];
}

std::vector<double> menu_select(double len) {
    // A short, bright tick: a woody knock and a high partial.
    std::vector<double> w(static_cast<std::size_t>(len * kRate));
    Noise noise(7);
    BandPass click;
    click.tune(3200, 2.0);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        w[i] = std::sin(2 * kPi * 1250 * t) * std::exp(-t / 0.012) +
               0.5 * std::sin(2 * kPi * 2500 * t) * std::exp(-t / 0.006) +
               3.0 * click(noise.next()) * std::exp(-t / 0.0015);
        w[i] *= shape(t, len, 0.0005, 0.02);
    }
    return w;
}

std::vector<double> egg_crack(double len) {
    // A shell breaking: a dull knock, then a cluster of sharp splinters that
    // ring briefly at the shell's resonances, then a few small crumbs.
    std::vector<double> w(static_cast<std::size_t>(len * kRate), 0.0);
    Noise noise(0xC0FFEE);
    struct Hit {
        double at, amp, decay;
    };
    const Hit hits[] = {{0.000, 1.0, 0.012}, {0.011, 0.8, 0.008},  {0.019, 0.9, 0.010}, {0.034, 0.6, 0.007},
                        {0.047, 0.7, 0.008}, {0.066, 0.55, 0.006}, {0.090, 0.6, 0.008}, {0.121, 0.45, 0.006},
                        {0.158, 0.4, 0.005}, {0.196, 0.3, 0.004},  {0.240, 0.22, 0.004}};
    const double res[] = {1900, 3300, 5200, 7600};
    for (const Hit& h : hits) {
        std::array<BandPass, 4> bp;
        for (int k = 0; k < 4; ++k) bp[k].tune(res[k] * (1 + 0.08 * noise.next()), 20);
        const std::size_t a = static_cast<std::size_t>(h.at * kRate);
        const std::size_t n = static_cast<std::size_t>((h.decay * 8) * kRate);
        for (std::size_t i = 0; i < n && a + i < w.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double x = noise.next() * std::exp(-t / (h.decay * 0.3));
            double v = 0.12 * x;
            for (int k = 0; k < 4; ++k) v += 2.5 * bp[k](x) * (1.0 - 0.2 * k);
            w[a + i] += h.amp * v * std::exp(-t / h.decay);
        }
    }
    for (std::size_t i = 0; i < w.size(); ++i) {  // the knock of the first blow
        const double t = static_cast<double>(i) / kRate;
        w[i] += 0.3 * std::sin(2 * kPi * 420 * t) * std::exp(-t / 0.010);
        w[i] *= shape(t, len, 0.0002, 0.05);
    }
    return w;
}

std::vector<double> ghostly(double len) {
    // A moan on "ooo", rising and sinking, wavering, two voices a little
    // apart, breathy, and echoing.
    auto pitch = [len](double detune) {
        return [len, detune](double t) {
            const double base = t < 0.7 ? glide(t, 0.0, 0.7, 210, 330) : glide(t, 0.7, len, 330, 180);
            return base * detune * (1 + 0.025 * std::sin(2 * kPi * 4.2 * t));
        };
    };
    auto vowel = [len](double t) {
        const double open = glide(t, 0.3, 0.9, 0, 1) * glide(t, 1.0, len, 1, 0);  // "oo" to "oh" and back
        return std::array<Formant, 3>{{{300 + 180 * open, 6, 1.0}, {720 + 200 * open, 8, 0.45}, {2400, 10, 0.12}}};
    };
    std::vector<double> a = voice(len, pitch(1.0), vowel, 0.6, 11);
    const std::vector<double> b = voice(len, pitch(1.006), vowel, 0.6, 12);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        a[i] = (a[i] + 0.8 * b[i]) * shape(t, len, 0.35, 0.7) * (1 + 0.15 * std::sin(2 * kPi * 3.1 * t));
    }
    echo(a, 0.19, 0.35, 0.5);
    return a;
}

std::vector<double> dino_roar(double len) {
    // A big beast's roar: a low, rough voice on "aah" with a growl an octave
    // under it, rattling, swelling and dying away.
    Noise jitter(5);
    LowPass wobble;
    wobble.tune(18);
    std::vector<double> j(static_cast<std::size_t>(len * kRate));
    for (double& v : j) v = wobble(jitter.next());
    auto f0 = [&j, len](double t) {
        const double base = t < 0.45 ? glide(t, 0, 0.45, 70, 105) : glide(t, 0.45, len, 105, 55);
        const std::size_t i = std::min(j.size() - 1, static_cast<std::size_t>(t * kRate));
        return base * (1 + 1.5 * j[i]);
    };
    auto sub = [&f0](double t) { return 0.5 * f0(t); };
    auto vowel = [len](double t) {
        const double open = glide(t, 0.05, 0.4, 0.4, 1) * glide(t, 0.8, len, 1, 0.5);
        return std::array<Formant, 3>{{{380 + 250 * open, 4, 1.0}, {850 + 200 * open, 5, 0.6}, {2100, 6, 0.15}}};
    };
    std::vector<double> w = voice(len, f0, vowel, 1.0, 21);
    const std::vector<double> g = voice(len, sub, vowel, 0.8, 22);
    LowPass body, dark1, dark2;
    body.tune(300);
    dark1.tune(1800);
    dark2.tune(1800);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double rattle = 1 + 0.35 * std::sin(2 * kPi * 27 * t);
        const double x = (w[i] + 0.9 * g[i]) * rattle;
        w[i] = dark2(dark1(std::tanh(2.2 * (x + 0.8 * body(x))))) * shape(t, len, 0.12, 0.8);
    }
    echo(w, 0.11, 0.25, 0.35);
    return w;
}

std::vector<double> wolf_howl(double len) {
    // A howl: "ow-ooo", rising to a long wavering note and sliding down,
    // with a night's echo.
    auto f0 = [len](double t) {
        double base = glide(t, 0.0, 0.45, 360, 610);
        if (t > 1.2) base = glide(t, 1.2, len - 0.1, 610, 420);
        return base * (1 + 0.012 * std::sin(2 * kPi * 5.5 * t) * glide(t, 0.4, 0.8, 0, 1));
    };
    auto vowel = [len](double t) {
        const double o = glide(t, 0.0, 0.5, 1, 0) + glide(t, 1.1, len, 0, 0.8);  // "ah" opens, "oo" closes
        return std::array<Formant, 3>{{{700 - 300 * o, 6, 1.0}, {1150 - 400 * o, 7, 0.5}, {2600, 10, 0.1}}};
    };
    std::vector<double> w = voice(len, f0, vowel, 0.05, 31, 1100);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        w[i] *= shape(t, len, 0.2, 0.6);
    }
    echo(w, 0.23, 0.3, 0.45);
    return w;
}

struct Recipe {
    const char* name;
    double seconds;
    double lufs;                                      // its loudness, by its role
    std::function<std::vector<double>(double)> make;  // empty: trims the sound-font render
};

// The effects' lengths are the moments the game counts. Their loudness, in
// LUFS, follows their role: a jackpot loudest, a win above a loss, a drawn
// number that hits above one that misses, the egg's crack (the bonus moment)
// clearly above the music, and nothing under the music, which stays low
// enough to talk over (cmake/sounds.cmake gives its level). The loudest
// moment of a game (the draw, an egg, a roar and the music) stays below full
// scale (tests/sound_files_test.cpp).
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> r = {
        {"MenuSelect", 0.08, -24.0, menu_select},
        {"Ding", 0.40, -23.0, {}},
        {"Dong", 0.40, -25.5, {}},
        {"EggCrack", 0.35, -24.5, egg_crack},
        {"Win", 1.20, -17.0, {}},
        {"WinJackpot", 2.40, -15.0, {}},
        {"Lose", 1.10, -19.5, {}},
        {"Ghostly", 1.80, -19.5, ghostly},
        {"DiinoRoar", 1.60, -23.0, dino_roar},
        {"WolfRoar", 2.20, -23.0, wolf_howl},
    };
    return r;
}

void cmd_effect(const std::string& name, const std::string& out_path, const std::string& in_path) {
    const auto& all = recipes();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Recipe& r) { return name == r.name; });
    if (it == all.end()) fail("no recipe for " + name);
    const std::size_t n = static_cast<std::size_t>(std::llround(it->seconds * kRate));
    Audio a;
    a.channels = 1;
    a.s.assign(n, 0.0f);
    if (it->make) {
        const std::vector<double> w = it->make(it->seconds);
        // The echoes ring past the recipe's own envelope: a last short fade.
        const std::size_t fade = static_cast<std::size_t>(0.015 * kRate);
        for (std::size_t i = 0; i < n && i < w.size(); ++i) {
            const double g = i + fade >= n ? static_cast<double>(n - i) / static_cast<double>(fade) : 1.0;
            a.s[i] = static_cast<float>(w[i] * g);
        }
    } else {
        if (in_path.empty()) fail(name + " is made from a render: give its WAV file");
        const Audio r = read_wav(in_path);
        if (r.rate != kRate) fail(in_path + ": not at 44100 Hz");
        const std::size_t ch = static_cast<std::size_t>(r.channels);
        // Mono, ended by a short fade where the sound's length cuts it.
        const std::size_t fade = static_cast<std::size_t>(0.06 * kRate);
        for (std::size_t i = 0; i < n && i < r.frames(); ++i) {
            double v = 0;
            for (std::size_t c = 0; c < ch; ++c) v += r.s[i * ch + c];
            const double g = i + fade >= n ? static_cast<double>(n - i) / static_cast<double>(fade) : 1.0;
            a.s[i] = static_cast<float>(v / static_cast<double>(ch) * g);
        }
    }
    level_to(a, it->lufs, 0.9, name);
    write_wav(out_path, a);
}

// ---------------------------------------------------------------------------
// The table

void cmd_info(const std::string& name, const std::string& decoded, const std::string& kind) {
    const Audio a = read_wav(decoded);
    std::cout << name << ' ' << a.frames() << ' ' << a.rate << ' ' << kind;
    if (kind == "music")
        std::cout << ' ' << std::min<std::size_t>(kWebMargin, a.frames()) << ' '
                  << std::min<std::size_t>(kWebMargin, a.frames()) + a.frames();
    std::cout << '\n';
}

void cmd_table(const std::string& inc_path, const std::string& json_path, const std::vector<std::string>& infos) {
    std::ostringstream inc, json;
    inc << "// Written by keno-sound from the built sound files: name, samples, rate.\n";
    json.setf(std::ios::fixed);
    json.precision(6);
    json << "{\n  \"sounds\": [\n";
    for (std::size_t k = 0; k < infos.size(); ++k) {
        std::ifstream in(infos[k]);
        std::string name, kind;
        long long frames = 0, rate = 0, start = 0, end = 0;
        if (!(in >> name >> frames >> rate >> kind)) fail(infos[k] + " is not a sound's line");
        const bool music = kind == "music";
        if (music && !(in >> start >> end)) fail(infos[k] + " has no loop points");
        inc << "{\"" << name << "\", " << frames << ", " << rate << "},\n";
        json << "    {\"name\": \"" << name << "\", \"file\": \"" << name
             << ".mp3\", \"seconds\": " << static_cast<double>(frames) / static_cast<double>(rate)
             << ", \"loop\": " << (music ? "true" : "false");
        if (music)
            json << ", \"loopStart\": " << static_cast<double>(start) / static_cast<double>(rate)
                 << ", \"loopEnd\": " << static_cast<double>(end) / static_cast<double>(rate);
        json << "}" << (k + 1 < infos.size() ? "," : "") << "\n";
    }
    json << "  ]\n}\n";
    auto put = [](const std::string& path, const std::string& text) {
        std::ofstream out(path);
        out << text;
        if (!out) fail("cannot write " + path);
    };
    put(inc_path, inc.str());
    put(json_path, json.str());
}

int usage() {
    std::cerr << "usage: keno-sound loop IN.wav SOURCE.abc LUFS OUT.wav WEB.wav\n"
                 "       keno-sound loudness FILE.wav\n"
                 "       keno-sound effect NAME OUT.wav [IN.wav]\n"
                 "       keno-sound info NAME DECODED.wav music|effect\n"
                 "       keno-sound table OUT.inc OUT.json INFO...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    try {
        if (a.size() == 6 && a[0] == "loop")
            cmd_loop(a[1], a[2], std::stod(a[3]), a[4], a[5]);
        else if ((a.size() == 3 || a.size() == 4) && a[0] == "effect")
            cmd_effect(a[1], a[2], a.size() == 4 ? a[3] : "");
        else if (a.size() == 2 && a[0] == "loudness")
            std::cout << loudness(read_wav(a[1])) << '\n';
        else if (a.size() == 4 && a[0] == "info")
            cmd_info(a[1], a[2], a[3]);
        else if (a.size() >= 3 && a[0] == "table")
            cmd_table(a[1], a[2], std::vector<std::string>(a.begin() + 3, a.end()));
        else
            return usage();
    } catch (const std::exception& e) {
        std::cerr << "keno-sound: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
