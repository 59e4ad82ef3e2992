#pragma once
// The cameo creature: stands for one pass of its animation; in the
// Nightmoor theme it turns into a Wolfman before it is ever drawn.
#include "core/game_object.hpp"

namespace keno {

class Dinosaur final : public GameObject {
public:
    void create() override;
    void animation_end() override { destroy(); }
    bool steady() const override { return false; }
};

}  // namespace keno
