#pragma once
// Input read from a script instead of from the player, for testing the
// desktop program as it is installed: each line becomes the SDL events that
// the player's mouse or keyboard would make, pushed onto SDL's queue, so
// that it takes the player's own path through the event pump.
//
//   step [N]     N steps (default 1) pass without input
//   touch X Y    a press of the left mouse button at room point (X, Y)
//   key NAME     a key: space, enter, escape, backspace, 0 to 9, f11, alt+enter
//   back         the back key (Escape)
//
// After each touch, key or back one step runs, as in keno-script. Blank
// lines and lines starting with # are skipped.
#include <SDL.h>

#include <iosfwd>
#include <string>
#include <vector>

#include "runtime/letterbox.hpp"

namespace rt::sdl {

class ScriptedInput {
public:
    // Reads the whole script; false with "line L: why" for the first bad line.
    bool load(std::istream& in, std::string& why);

    // Called before each step's events are read: pushes the events of the
    // line due now (through `box`, the room in the window's points) and
    // says how many steps to run before the next call. False when the
    // script is over.
    bool next(const Letterbox& box, long long& steps);

private:
    struct Line {
        enum class Kind { Step, Touch, Key } kind = Kind::Step;
        long long steps = 1;
        double x = 0, y = 0;
        SDL_Keycode sym = SDLK_UNKNOWN;
        Uint16 mod = KMOD_NONE;
    };
    std::vector<Line> lines_;
    std::size_t at_ = 0;
};

}  // namespace rt::sdl
