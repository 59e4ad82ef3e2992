#pragma once
// The game's art, captions and fonts as a drawing backend takes them. The
// pictures are the PNG rasters of assets/art/*.svg that the build makes (see
// runtime/art_feed.hpp for their layout).
#include <string>
#include <string_view>

#include "runtime/art_feed.hpp"

namespace keno {

// The scales the build rasterises the art at.
inline constexpr int kArtScales[] = {1, 2, 3};

// Empty when every asset file is in `dir` (the program's assets folder,
// ending in '/'); otherwise which one is missing.
std::string missing_asset(const std::string& dir);
// The assets folder of a program that runs from `program_dir` (which ends in
// a separator): assets/ beside it in the build tree, or the installed one at
// `installed` relative to its bin folder (build::kInstalledAssets), so that a
// moved install works too. Empty, with the missing file in `why`, when
// neither has every file.
std::string find_assets(const std::string& program_dir, std::string_view installed, std::string& why);
rt::ArtProvider art_provider(const std::string& dir);
// The window icon's PNG at a scale.
std::string icon_file(const std::string& dir, int scale);

}  // namespace keno
