#pragma once
// The Nightmoor cameo: repeats its animation while its roar plays and ends
// at the first end of a pass after the roar has stopped.
#include "core/game_object.hpp"

namespace keno {

class Wolfman final : public GameObject {
public:
    void create() override { set_animation(0.1); }
    void animation_end() override;
    bool steady() const override { return false; }
};

}  // namespace keno
