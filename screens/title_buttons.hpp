#pragma once
// The buttons of the title screen: the coin, the music switch, the themes
// and the maker's web site.
#include "core/game_object.hpp"

namespace keno {

// The denomination button: steps the coin through the coins (core/money.hpp).
class De1 final : public GameObject {
public:
    De1() { pressable = true; }
    // The frame follows the state from the first frame drawn: at room start,
    // after the launch has read the save file.
    void create() override { step(); }
    void room_start() override { step(); }
    void step() override;
    bool steady() const override { return true; }
    void press() override;
    void draw() override;
};

// The music switch; shows frame 1 while the music is off.
class Music final : public GameObject {
public:
    Music() { pressable = true; }
    // The frame follows the state from the first frame drawn: at room start,
    // after the launch has read the save file.
    void create() override { step(); }
    void room_start() override { step(); }
    void step() override { show_frame(state().music == 2 ? 1 : 0); }
    bool steady() const override { return true; }
    void press() override;
};

// The theme buttons, one per row of core/theme.hpp: each shows itself
// pressed while its theme is selected, and a press switches to its theme
// and, with music on, to its track.
class ThemeButton : public GameObject {
public:
    explicit ThemeButton(int theme) : theme_(theme) { pressable = true; }
    // The frame follows the state from the first frame drawn: at room start,
    // after the launch has read the save file.
    void create() override { step(); }
    void room_start() override { step(); }
    void step() override { show_frame(state().theme == theme_ ? 1 : 0); }
    bool steady() const override { return true; }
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

// Opens the maker's web site in the browser.
class Website final : public GameObject {
public:
    Website() { pressable = true; }
    void press() override;
};

}  // namespace keno
