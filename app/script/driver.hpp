#pragma once
// keno-script: one launch of the game, headless, driven by commands read one
// a line. The command set and its output format are fixed: scripts and the
// tests outside the program rely on them.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/script/commands.hpp"
#include "assets/words.hpp"

namespace keno {

struct ScriptOptions {
    std::string save_dir;  // empty: throwaway files in memory
    std::optional<std::uint64_t> seed;
    int platform = 0;
    Lang lang = Lang::En;  // English unless asked: the script cases read the game's own texts
};

// Runs the script; returns the exit status: 0 at the end of the script, 2 on
// an error (reported on `err` as "keno-script: line L: why").
int run_script(std::istream& in, std::ostream& out, std::ostream& err, const ScriptOptions& options,
               const ShotWriter& shot);

}  // namespace keno
