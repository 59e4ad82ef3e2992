#pragma once
// The game's art, captions and fonts as a drawing backend takes them.
#include <string>
#include <string_view>

#include "runtime/art_feed.hpp"

namespace keno {

// Empty when every asset file is in `dir` (the program's assets folder);
// otherwise which one is missing.
std::string missing_asset(const std::string& dir);
// The assets folder of a program that runs from `program_dir` (which ends in
// a separator): assets/ beside it in the build tree, or the installed one at
// `installed` relative to its bin folder (build::kInstalledAssets), so that a
// moved install works too. Empty, with the missing file in `why`, when
// neither has every file.
std::string find_assets(const std::string& program_dir, std::string_view installed, std::string& why);
rt::ArtProvider art_provider(const std::string& dir);

}  // namespace keno
