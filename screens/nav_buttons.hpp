#pragma once
// The buttons that only lead to another screen: Info (help), Play
// (statistics), Go (the table), Return and HomeButton (the title).
#include "core/game_object.hpp"

namespace keno {

// A button that clicks and goes to a room; `clears` also clears the table's
// figures, as every way back to the title from the table does.
class NavButton : public GameObject {
public:
    NavButton(rt::RoomId to, bool clears, double anim) : to_(to), clears_(clears), anim_(anim) { pressable = true; }
    void create() override;
    void press() override;

private:
    rt::RoomId to_;
    bool clears_;
    double anim_;
};

class Info final : public NavButton {
public:
    Info() : NavButton(room::HelpRoom, false, 0) {}
};
class Play final : public NavButton {
public:
    Play() : NavButton(room::StatsRoom, false, 0.05) {}
};
class Go final : public NavButton {
public:
    Go() : NavButton(room::ClassicRoom, false, 0.05) {}
};
class Return final : public NavButton {
public:
    Return() : NavButton(room::GameStart, false, 0) {}
};
class HomeButton final : public NavButton {
public:
    HomeButton() : NavButton(room::GameStart, true, 0) {}
};

}  // namespace keno
