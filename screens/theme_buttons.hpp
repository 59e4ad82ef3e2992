#pragma once
// The theme buttons of the title screen, one per row of core/theme.hpp: each
// shows itself pressed while its theme is selected, and a press switches to
// its theme and, with music on, to its track.
#include "core/game_object.hpp"

namespace keno {

class ThemeButton : public GameObject {
public:
    explicit ThemeButton(int theme) : theme_(theme) { pressable = true; }
    // The frame follows the state from the first frame drawn: at room start,
    // after the launch has read the save file.
    void create() override { step(); }
    void room_start() override { step(); }
    void step() override { show_frame(state().theme == theme_ ? 1 : 0); }
    void press() override;

private:
    int theme_;
};

class Classic final : public ThemeButton {
public:
    Classic() : ThemeButton(1) {}
};

class Nightmoor final : public ThemeButton {
public:
    Nightmoor() : ThemeButton(2) {}
};

}  // namespace keno
