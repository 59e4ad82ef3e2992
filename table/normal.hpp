#pragma once
// A spot cell, Normal1 to Normal80: shows its spot's state as its frame and
// marks or unmarks the spot when touched.
#include "core/game_object.hpp"

namespace keno {

class Normal final : public GameObject {
public:
    explicit Normal(int k) : k_(k) { pressable = true; }
    void create() override { show_frame(0); }
    void step() override;
    bool steady() const override { return true; }
    void press() override;

private:
    int k_;
};

}  // namespace keno
