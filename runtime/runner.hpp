#pragma once
// Turns real time into whole steps. A backend tells the runner how much real
// time passed since it last asked and runs as many steps as the runner says:
// a fixed number of steps per second, however often the backend asks. Time
// short of a whole step waits for the next call. After a stall (a window
// dragged, a device asleep) at most a quarter of a second is made up, so the
// game never races through a burst of steps to catch up.
namespace rt {

class World;

class Runner {
public:
    static constexpr double kMaxBehind = 0.25;  // seconds

    explicit Runner(int steps_per_second);
    // Adds `seconds` of real time (none when negative or not a number) and
    // returns how many whole steps are due now.
    int advance(double seconds);
    // advance(), then runs the steps due, stopping early if the game ends.
    // True when at least one step ran, that is when there is a new frame.
    bool drive(World& world, double seconds);
    // The backend sleeps through the next `steps` steps on purpose (the
    // world said they are quiet): the next advance() makes them all up,
    // with a stall's quarter of a second on top, so a rest never costs the
    // game a step.
    void rest(int steps) { resting_ = steps > 0 ? steps : 0; }

    double behind() const { return behind_; }  // real time not yet stepped
    double step_time() const { return step_time_; }

private:
    double step_time_;
    double behind_ = 0;
    int resting_ = 0;
};

}  // namespace rt
