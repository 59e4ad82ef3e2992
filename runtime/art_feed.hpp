#pragma once
// What a backend that draws pixels needs of the game's art, as plain data:
// where each sprite's pictures are, the text drawn over them, and the fonts.
// The game fills an ArtProvider; a backend turns it into textures of its own.
//
// Pictures are lossless WebP files rasterised from the SVG sources at build
// time, one per piece of art and scale: <assets>/art/<S>x/<art name>.webp for
// S = 1, 2, 3. Each holds the sprite's frames side by side, frame i at x = i * width * S,
// every frame width * S by height * S pixels (width and height from the
// manifest). A backend picks the smallest scale at or above the one it draws
// at (the largest when it draws larger still).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/types.hpp"

namespace rt {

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
    // The picture of a sprite's frames at a scale (one of `scales`).
    std::function<std::string(SpriteId, int scale)> sheet;
    std::vector<int> scales;  // the scales rasterised, smallest first
    std::function<std::optional<Overlay>(SpriteId, int frame)> overlay;
    std::vector<FontSpec> fonts;  // by FontId
};

// Whether two frames of a sprite carry the same text over them (or none),
// so that only their pictures can tell them apart.
inline bool same_caption(const ArtProvider& art, SpriteId s, int frame_a, int frame_b) {
    if (!art.overlay) return true;
    const auto a = art.overlay(s, frame_a), b = art.overlay(s, frame_b);
    if (!a || !b) return a.has_value() == b.has_value();
    return a->text == b->text && a->font == b->font && a->x == b->x && a->y == b->y && a->color == b->color;
}

}  // namespace rt
