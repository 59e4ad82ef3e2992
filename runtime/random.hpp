#pragma once
// The game's random numbers. One generator per running game. Whole numbers
// in a range can be rigged from outside (tests, keno-script); reals and
// one-in-k chances never take rigged values.
#include <cstdint>
#include <deque>
#include <random>
#include <string>

namespace rt {

class Random {
public:
    explicit Random(std::uint64_t seed = 1);

    // Fixes the seed: later calls of seed_from_clock() keep it.
    void fix_seed(std::uint64_t seed);
    void seed_from_clock();

    int whole(int lo, int hi);  // uniform in [lo, hi]
    double real(double bound);  // uniform in [0, bound)
    bool one_in(int k);         // true with chance 1/k

    void rig(int value) { rigged_.push_back(value); }
    // Set when a rigged value did not lie in the range asked for.
    const std::string& error() const { return error_; }
    void clear_error() { error_.clear(); }

private:
    std::mt19937_64 gen_;
    bool fixed_ = false;
    std::deque<int> rigged_;
    std::string error_;
};

}  // namespace rt
