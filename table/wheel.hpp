#pragma once
// The marker over a marked spot: still while the spot is marked, animating
// while it is a hit, and gone as soon as the spot it overlaps is unmarked.
#include "core/game_object.hpp"

namespace keno {

class Wheel final : public GameObject {
public:
    void create() override;
    void collision(rt::Instance& cell) override;
    bool steady() const override { return true; }
};

}  // namespace keno
