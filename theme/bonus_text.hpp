#pragma once
// The egg bonus caption art: animates at 0.6 frames per step.
#include "core/game_object.hpp"

namespace keno {

class BonusText final : public GameObject {
public:
    void create() override { set_animation(0.6); }
};

}  // namespace keno
