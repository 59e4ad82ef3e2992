#pragma once
// The floor of the ball tube: rises one row each time both columns have
// received a ball.
#include "core/game_object.hpp"

namespace keno {

inline constexpr double kFloorX = 80;
// Floor y for a count of landed balls: 540, 40 px higher per two balls, 180
// at the highest.
constexpr double floor_level(int falldown) {
    const int rows = falldown / 2 < 9 ? falldown / 2 : 9;
    return 540 - 40 * (rows < 0 ? 0 : rows);
}

class FalseTop final : public GameObject {
public:
    void step() override;
    bool steady() const override { return true; }
};

}  // namespace keno
