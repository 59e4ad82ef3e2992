#pragma once
// A path from the UTF-8 text the game and SDL use for every file name. On
// Windows a plain narrow string would be read in the system's ANSI code
// page, so a folder named with letters outside it would not be found.
#include <filesystem>
#include <string>
#include <string_view>

namespace rt {

inline std::filesystem::path utf8_path(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace rt
