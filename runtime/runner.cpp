#include "runtime/runner.hpp"

#include "runtime/world.hpp"

namespace rt {

Runner::Runner(int steps_per_second) : step_time_(1.0 / (steps_per_second > 0 ? steps_per_second : 1)) {}

int Runner::advance(double seconds) {
    if (seconds > 0) behind_ += seconds;  // also false for NaN
    const double most = kMaxBehind + resting_ * step_time_;
    resting_ = 0;
    if (behind_ > most) behind_ = most;
    // Whole steps, with room for the rounding of adding and taking away
    // fractions of a second, so that a second is its sixty steps.
    int due = 0;
    while (behind_ + 1e-9 >= step_time_) {
        behind_ -= step_time_;
        ++due;
    }
    if (behind_ < 0) behind_ = 0;
    return due;
}

bool Runner::drive(World& world, double seconds) {
    const int due = advance(seconds);
    bool stepped = false;
    // Steps still due when the world ends are dropped.
    for (int i = 0; i < due && !world.ended(); ++i) {
        world.step();
        stepped = true;
    }
    return stepped;
}

}  // namespace rt
