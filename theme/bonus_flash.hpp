#pragma once
// The bonus lamp of the table: hidden while a game runs, flashing otherwise.
#include "core/game_object.hpp"

namespace keno {

class BonusFlash final : public GameObject {
public:
    void create() override { step(); }
    void step() override;
    bool steady() const override { return true; }
};

}  // namespace keno
