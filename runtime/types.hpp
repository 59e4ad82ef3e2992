#pragma once
// Small value types shared by every part of the runtime and the game.
#include <cstdint>

namespace rt {

using ObjectId = std::uint16_t;
using SpriteId = std::int16_t;
using SoundId = std::int16_t;
using RoomId = std::int16_t;
using FontId = std::uint8_t;

inline constexpr SpriteId kNoSprite = -1;
inline constexpr RoomId kNoRoom = -1;

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color&) const = default;
};

enum class Align : std::uint8_t { Left, Center, Right };

// The keys of a keyboard that reach the game. Escape and Backspace are the
// back key; Tab, Shift+Tab and the arrows move the focus, and Space and Enter
// press what has it; otherwise a key presses what the room binds it to
// (RoomDef::keys), and nothing in a room that binds it to nothing. Every key
// is the player's input, whatever it does (an autoplay stops at any of
// them): the letters, Shift, Ctrl and Alt have names of their own, and
// every other key of the keyboard arrives as Other.
enum class Key : std::uint8_t {
    Space,
    Enter,
    Escape,
    Backspace,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    // The keyboard's focus (runtime/focus.hpp): Tab, Shift+Tab and the arrows.
    Tab,
    BackTab,
    Up,
    Down,
    Left,
    Right,
    // Keys the game binds to nothing.
    Shift,
    Ctrl,
    Alt,
    LetterA,  // LetterA + 0 .. LetterA + 25: a to z
    LetterZ = LetterA + 25,
    Other,
};

const char* align_name(Align a);

}  // namespace rt
