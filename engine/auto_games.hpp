#pragma once
// GAMES in the autoplay chooser: how many games to play, 5, 10, 25, 50 or
// 100; each press shows the next, and its frame is the choice.
#include "core/game_object.hpp"

namespace keno {

class AutoGames final : public GameObject {
public:
    AutoGames() { pressable = true; }
    void create() override { step(); }
    void step() override;
    bool steady() const override { return true; }
    void press() override;
};

}  // namespace keno
