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

#include "runtime/sprite.hpp"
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

// The raster a backend draws from at a scale (output pixels per room pixel):
// the smallest of the art's scales at or above it, else the largest.
inline int raster_for(const ArtProvider& art, double scale) {
    for (int s : art.scales)
        if (s + 1e-6 >= scale) return s;
    return art.scales.empty() ? 1 : art.scales.back();
}

// Where a caption stands over a sprite drawn at (x, y), in room pixels: its
// centre across, and either its top (band 0) or the top of a band `band`
// high that it is centred in (a caption without a top of its own is centred
// in the image's height).
struct CaptionPlace {
    double centre_x;
    double top;
    double band;
};
inline CaptionPlace caption_place(const SpriteDef& d, const Overlay& o, double x, double y) {
    const double left = x - d.origin_x, top = y - d.origin_y;
    const double cx = o.x >= 0 ? left + o.x : left + d.width / 2.0;
    if (o.y >= 0) return {cx, top + o.y, 0};
    return {cx, top, static_cast<double>(d.height)};
}

// Whether two frames of a sprite carry the same text over them (or none),
// so that only their pictures can tell them apart.
inline bool same_caption(const ArtProvider& art, SpriteId s, int frame_a, int frame_b) {
    if (!art.overlay) return true;
    const auto a = art.overlay(s, frame_a), b = art.overlay(s, frame_b);
    if (!a || !b) return a.has_value() == b.has_value();
    return a->text == b->text && a->font == b->font && a->x == b->x && a->y == b->y && a->color == b->color;
}

}  // namespace rt
