#pragma once
// The autoplay chooser: a box over the table with how many games to play,
// the win that stops them, GO and CANCEL. While it stands the rest of the
// table rests in sight behind it, under a shade; the back key, like CANCEL,
// only closes it.
#include "core/game_object.hpp"

namespace keno {

class AutoBox final : public GameObject {
public:
    void create() override;
    void step() override;
    bool steady() const override { return true; }
    void draw() override;
};

// Closes the chooser and wakes the table.
void close_auto_box(rt::World& e);

}  // namespace keno
