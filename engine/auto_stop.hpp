#pragma once
// STOP ON A WIN OF in the autoplay chooser: any win, or at least 10 or 100
// times the stake; each press shows the next, and its frame is the choice.
#include "core/game_object.hpp"

namespace keno {

class AutoStop final : public GameObject {
public:
    AutoStop() { pressable = true; }
    void create() override { step(); }
    void step() override;
    bool steady() const override { return true; }
    void press() override;
};

}  // namespace keno
