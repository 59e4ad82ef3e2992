#pragma once
// An egg on an unmarked spot: cracks once when its number is drawn and moves
// the egg multiplier along 0, 1, 4, 8.
#include "core/game_object.hpp"

namespace keno {

class Egg final : public GameObject {
public:
    void create() override;
    void collision(rt::Instance& cell) override;
    bool steady() const override { return true; }
    // A cracked egg runs through all its frames like any animation, but is
    // never drawn with the whole egg of frame 0: it looks cracked until it
    // is removed.
    void draw() override;
};

// Places egg number `eggs` on a random unmarked spot; sets same to 1 when the
// candidate was refused.
void PickEggs(Keno& g);

}  // namespace keno
