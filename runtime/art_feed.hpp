#pragma once
// What a backend that draws pixels needs of the game's art, as plain data: a
// sprite frame's picture, the text drawn over it, and the fonts. The game
// fills an ArtProvider; a backend turns it into textures of its own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/types.hpp"

namespace rt {

struct SpriteArt {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // row by row, 0xAARRGGBB
};

struct Overlay {  // text drawn over a sprite's art
    std::string text;
    FontId font = 0;
    Color color{};
    int y = -1;  // top of the text inside the image; -1 centres it
    int x = -1;  // centre of the text inside the image; -1 centres it
};

struct FontSpec {
    std::string path;
    int size = 16;
};

struct ArtProvider {
    std::function<SpriteArt(SpriteId, int frame)> paint;
    std::function<std::optional<Overlay>(SpriteId, int frame)> overlay;
    std::vector<FontSpec> fonts;  // by FontId
};

}  // namespace rt
