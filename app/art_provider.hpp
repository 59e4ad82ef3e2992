#pragma once
// The game's art, sounds and fonts as the window backend takes them.
#include <string>

#include "runtime/sdl/sdl_canvas.hpp"

namespace keno {

// The folder of the program's assets (fonts), beside the executable.
std::string assets_dir();
// Empty when every asset file is there; otherwise which one is missing.
std::string missing_asset(const std::string& dir);
rt::sdl::ArtProvider art_provider(const std::string& dir);

}  // namespace keno
