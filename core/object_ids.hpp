#pragma once
// Every object of the game, by number. Families (the 80 spot cells, the 80
// balls) take 80 consecutive numbers; each member still has its own name.
#include "runtime/types.hpp"

namespace keno::obj {

enum : rt::ObjectId {
    // controllers
    Controller,
    ControllerStats,
    ControllerHelp,
    ControllerGame,
    // title screen
    De1,
    Classic,
    Nightmoor,
    Music,
    Website,
    Info,
    Play,
    // navigation
    Go,
    Return,
    HomeButton,
    // boxes
    MessageBox,
    MessageBox2,
    YesButton,
    NoButton,
    // table
    Wheel,
    BetOne,
    BetMax,
    SpeedPick,
    OpenButtonLong,
    QuickPick,
    Erase,
    StartRoll,
    FalseTop,
    Egg,
    Crown,
    // creatures and decorations
    Spider,
    Ghosts,
    Dinosaur,
    Wolfman,
    Pterodactyl,
    BonusFlash,
    BonusText,
    PayoutBox,
    // families
    Normal1,
    Normal80 = Normal1 + 79,
    Bs1,
    Bs80 = Bs1 + 79,
    Count
};

constexpr rt::ObjectId normal(int k) { return static_cast<rt::ObjectId>(Normal1 + k - 1); }
constexpr rt::ObjectId ball(int k) { return static_cast<rt::ObjectId>(Bs1 + k - 1); }

}  // namespace keno::obj
