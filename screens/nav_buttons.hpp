#pragma once
// The buttons that only lead to another screen: Info (help), Play
// (statistics), Go (the table), Return and HomeButton (the title); on the
// help screen OddsButton and HistoryButton (the odds and the draw history),
// and OddsReturn and HistoryReturn back from those to the help screen.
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
class OddsButton final : public NavButton {
public:
    OddsButton() : NavButton(room::OddsRoom, false, 0) {}
};
class HistoryButton final : public NavButton {
public:
    HistoryButton() : NavButton(room::HistoryRoom, false, 0) {}
};
class OddsReturn final : public NavButton {
public:
    OddsReturn() : NavButton(room::HelpRoom, false, 0) {}
};
class HistoryReturn final : public NavButton {
public:
    HistoryReturn() : NavButton(room::HelpRoom, false, 0) {}
};

}  // namespace keno
