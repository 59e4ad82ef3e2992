#pragma once
// A drawn number's ball, Bs1 to Bs80: falls down its tube column and lands
// on the floor, showing hit or miss from its first frame.
#include "core/game_object.hpp"

namespace keno {

class Bs final : public GameObject {
public:
    explicit Bs(int k) : k_(k) {}
    void create() override;
    void collision(rt::Instance& floor) override;
    bool steady() const override { return true; }

private:
    int k_;
};

// Column x of a new ball: leftside 1 is the left column.
constexpr double ball_column_x(int leftside) { return leftside == 1 ? 200 : 240; }
// Empties the tube: every ball goes, the floor returns to its lowest level.
void reset_tube(Keno& g);

}  // namespace keno
