#pragma once
// A row of the own games list: a touch on it shows the board of the game on
// it (OwnGameBoard). It shows and takes presses only while the page shows
// the own games and a game stands on it.
#include "core/game_object.hpp"

namespace keno {

class OwnGameRow final : public GameObject {
public:
    OwnGameRow() { pressable = true; }
    void create() override { visible = false; }
    void step() override;
    void draw() override;
    void press() override;

    int row = 0;  // 0 the top row of the page

private:
    const OwnGame* shown();
};

}  // namespace keno
