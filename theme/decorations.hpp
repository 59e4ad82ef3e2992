#pragma once
// Decorations with no behaviour of their own beyond their animation: the
// ghost of the Nightmoor table, the bonus caption art and the pay board's box.
#include "core/object.hpp"

namespace keno {

class Ghosts final : public GameObject {};

class BonusText final : public GameObject {
public:
    void create() override { set_animation(0.6); }
};

class PayoutBox final : public GameObject {};

}  // namespace keno
