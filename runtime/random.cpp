/*
 * One 64-bit generator feeds whole numbers, reals and chances, while rigged values go to whole()
 * first.
 */
#include "runtime/random.hpp"

#include <chrono>

namespace rt {

Random::Random(std::uint64_t seed) : gen_(seed) {}

void Random::fix_seed(std::uint64_t seed) {
    gen_.seed(seed);
    fixed_ = true;
}

void Random::seed_from_clock() {
    // After fix_seed() the clock changes nothing, so a run can be repeated.
    if (fixed_) return;
    const auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    gen_.seed(static_cast<std::uint64_t>(t) ^ 0x9E3779B97F4A7C15ull);
}

int Random::whole(int lo, int hi) {
    if (!rigged_.empty()) {
        const int v = rigged_.front();
        rigged_.pop_front();
        if (v >= lo && v <= hi) return v;
        // The bad value is used up all the same, and only the first such error is kept until
        // clear_error().
        if (error_.empty())
            error_ =
                "rigged value " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi);
        return lo;
    }
    // Unbiased: reject the top slice of the generator's range.
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    // With span 10 the limit is 18446744073709551610, a multiple of 10, so each remainder comes
    // equally often.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r = 0;
    do r = gen_();
    while (r >= limit);
    return lo + static_cast<int>(r % span);
}

double Random::real(double bound) {
    // 53 random bits give a uniform double in [0, 1).
    const double u = static_cast<double>(gen_() >> 11) * 0x1.0p-53;
    return u * bound;
}

bool Random::one_in(int k) {
    // Answers without taking a number from the generator.
    if (k <= 1) return true;
    const std::uint64_t span = static_cast<std::uint64_t>(k);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r = 0;
    do r = gen_();
    while (r >= limit);
    return r % span == 0;
}

}  // namespace rt
