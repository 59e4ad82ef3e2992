/*
 * Saves up real time, pays it out in whole steps and runs them on a World.
 */
#include "runtime/runner.hpp"

#include "runtime/world.hpp"

namespace rt {

Runner::Runner(int steps_per_second) : step_time_(1.0 / (steps_per_second > 0 ? steps_per_second : 1)) {}

int Runner::advance(double seconds) {
    if (seconds > 0) behind_ += seconds;  // also false for NaN
    // A stall of 2 seconds at 30 steps per second leaves 0.25, so 7 steps are due.
    if (behind_ > kMaxBehind) behind_ = kMaxBehind;
    int due = 0;
    while (behind_ >= step_time_) {
        behind_ -= step_time_;
        ++due;
    }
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
