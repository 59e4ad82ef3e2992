#pragma once
// Loudness in LUFS as EBU R128 measures it (ITU-R BS.1770), by libebur128:
// the integrated loudness, K-weighted and gated. The build levels every
// sound by it and a test reads the built files back with it, so both
// measure alike.
//
// A sound shorter than one block (400 ms) is measured as one block, padded
// with silence: a click and a long chord are compared as a listener hears
// them. A mono sound counts on both channels, as the game plays it.
#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace keno_loudness {

// Integrated loudness of interleaved samples (full scale 1.0) in LUFS;
// -70 for silence.
inline double integrated_lufs(const std::vector<float>& s, int channels, int rate) {
    const unsigned ch = static_cast<unsigned>(std::max(channels, 1));
    const std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> st(
        ebur128_init(ch, static_cast<unsigned long>(rate), EBUR128_MODE_I),
        [](ebur128_state* p) { ebur128_destroy(&p); });
    if (!st) throw std::runtime_error("libebur128 cannot measure this sound");
    if (ch == 1) ebur128_set_channel(st.get(), 0, EBUR128_DUAL_MONO);
    const std::size_t frames = s.size() / ch, block = static_cast<std::size_t>(rate) * 4 / 10;
    if (frames > 0) ebur128_add_frames_float(st.get(), s.data(), frames);
    if (frames < block) {
        const std::vector<float> pad((block - frames) * ch, 0.0f);
        ebur128_add_frames_float(st.get(), pad.data(), block - frames);
    }
    double lufs = -HUGE_VAL;
    if (ebur128_loudness_global(st.get(), &lufs) != EBUR128_SUCCESS || !std::isfinite(lufs)) return -70.0;
    return std::max(-70.0, lufs);
}

}  // namespace keno_loudness
