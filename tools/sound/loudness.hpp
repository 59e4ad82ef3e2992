#pragma once
// Loudness in LUFS as EBU R128 measures it (ITU-R BS.1770): the signal is
// K-weighted (a high shelf for the head, a high pass), its mean square is
// taken over blocks of 400 ms that overlap by three quarters, and the blocks
// under -70 LUFS, then those more than 10 LU under the mean of the rest, are
// left out. The build levels every sound by it and a test reads the built
// files back with it, so both measure alike.
//
// A sound shorter than one block is measured as one block, padded with
// silence: a click and a long chord are compared as a listener hears them.
// A mono sound counts on both channels, as the game plays it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace keno_loudness {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting at `rate`, from their analogue poles.
inline void k_weighting(int rate, Biquad& shelf, Biquad& high_pass) {
    const double pi = 3.14159265358979323846;
    {
        const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(pi * f0 / rate);
        const double vh = std::pow(10.0, gain_db / 20.0), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        shelf = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(pi * f0 / rate);
        const double a0 = 1.0 + k / q + k * k;
        high_pass = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
}

// Integrated loudness of interleaved samples (full scale 1.0) in LUFS;
// -70 for silence.
inline double integrated_lufs(const std::vector<float>& s, int channels, int rate) {
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t frames = s.size() / ch;
    const std::size_t block = static_cast<std::size_t>(rate) * 4 / 10, hop = block / 4;
    const std::size_t n = std::max(frames, block);
    // The weighted power of each frame, summed over the channels (both for mono).
    std::vector<double> power(n, 0.0);
    for (std::size_t c = 0; c < ch; ++c) {
        Biquad shelf{}, hp{};
        k_weighting(rate, shelf, hp);
        for (std::size_t i = 0; i < n; ++i) {
            const double x = i < frames ? s[i * ch + c] : 0.0;
            const double y = hp.run(shelf.run(x));
            power[i] += y * y * (ch == 1 ? 2.0 : 1.0);
        }
    }
    std::vector<double> sum(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + power[i];
    std::vector<double> blocks;
    for (std::size_t at = 0; at + block <= n; at += hop) blocks.push_back((sum[at + block] - sum[at]) / block);
    auto lufs = [](double z) { return z > 0 ? -0.691 + 10.0 * std::log10(z) : -1e9; };
    auto gated_mean = [&](double gate) {
        double total = 0;
        std::size_t count = 0;
        for (double z : blocks)
            if (lufs(z) > gate) total += z, ++count;
        return count ? total / static_cast<double>(count) : 0.0;
    };
    const double absolute = gated_mean(-70.0);
    if (absolute <= 0) return -70.0;
    const double relative = gated_mean(lufs(absolute) - 10.0);
    return std::max(-70.0, lufs(relative));
}

}  // namespace keno_loudness
