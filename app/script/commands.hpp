#pragma once
// The commands of keno-script, run on a game that is already going: the
// headless driver's own launch (driver.cpp) or the page's game in the
// browser. The command set and its output format are fixed: scripts and the
// tests outside the program rely on them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/words.hpp"
#include "runtime/canvas.hpp"

namespace keno {

class Keno;

// Writes a frame to a PNG file, `scale` image pixels per room pixel (the
// optional second argument of `shot`, 1 to 4); false with a reason when it
// cannot.
// Writes a frame as a PNG, the captions over its art in the game's language.
using ShotWriter =
    std::function<bool(const rt::Frame& frame, Lang lang, const std::string& path, int scale, std::string& why)>;

// Runs the lines of `text` on `game`, whose platform has opened the addresses
// in `opened`, their output appended to `out`; returns 0 at the end, or 2
// after an error, reported on `err` as "keno-script: line L: why" (the lines
// before it have run), L counted from `first_line`.
int run_commands(Keno& game, const std::vector<std::string>& opened, std::string_view text, std::string& out,
                 std::string& err, const ShotWriter& shot, long first_line = 1);

}  // namespace keno
