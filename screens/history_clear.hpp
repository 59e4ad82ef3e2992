#pragma once
// CLEAR on the draw history page: asks first, in a box of its own whose YES
// empties the history and the player's own games (and their files) and whose
// NO, like the back key, only closes the box. Disabled while both are empty.
#include "core/game_object.hpp"

namespace keno {

class HistoryClear final : public GameObject {
public:
    HistoryClear() { pressable = true; }
    void create() override { step(); }
    void step() override;
    void press() override;
};

class ClearBox final : public GameObject {
public:
    void create() override;
    void step() override;
    void draw() override;
};

class ClearYes final : public GameObject {
public:
    ClearYes() { pressable = true; }
    void press() override;
    void draw() override;
};

class ClearNo final : public GameObject {
public:
    ClearNo() { pressable = true; }
    void press() override;
    void draw() override;
};

}  // namespace keno
