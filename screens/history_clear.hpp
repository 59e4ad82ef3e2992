#pragma once
// CLEAR on the draw history page: asks first, in a box of its own whose YES
// empties the history and the player's own games (and their files) and whose
// NO, like the back key, only closes the box. Disabled while both are empty.
#include "screens/boxes.hpp"

namespace keno {

class HistoryClear final : public GameObject {
public:
    HistoryClear() { pressable = true; }
    void create() override { step(); }
    void step() override;
    bool steady() const override { return true; }
    void press() override;
};

inline constexpr ConfirmIds kClearBox{obj::ClearBox, obj::ClearYes, obj::ClearNo};

class ClearBox final : public ConfirmBox {
public:
    ClearBox() : ConfirmBox(kClearBox, 100) {}
    void step() override;
    bool steady() const override { return true; }
    void draw() override;
};

class ClearYes final : public ConfirmButton {
public:
    ClearYes() : ConfirmButton("YES") {}
    void press() override;
};

class ClearNo final : public ConfirmButton {
public:
    ClearNo() : ConfirmButton("NO") {}
    void press() override;
};

}  // namespace keno
