#pragma once
// The game's art, captions and fonts as a drawing backend takes them. The
// pictures are the PNG rasters of assets/art/*.svg that the build makes (see
// runtime/art_feed.hpp for their layout).
#include <string>
#include <string_view>

#include "assets/words.hpp"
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
// The art, with the captions over it in `lang`.
rt::ArtProvider art_provider(const std::string& dir, Lang lang = Lang::En);
// How wide a caption may be over sprite `s`: its art's width about the
// caption's centre, less a margin on each side.
inline constexpr double kCaptionMargin = 5;
double caption_width(rt::SpriteId s);
// The window icon's PNG at a scale.
std::string icon_file(const std::string& dir, int scale);

}  // namespace keno
