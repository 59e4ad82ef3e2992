#pragma once
// The game's art, captions and fonts as a drawing backend takes them.
#include <string>

#include "runtime/art_feed.hpp"

namespace keno {

// Empty when every asset file is in `dir` (the program's assets folder);
// otherwise which one is missing.
std::string missing_asset(const std::string& dir);
rt::ArtProvider art_provider(const std::string& dir);

}  // namespace keno
