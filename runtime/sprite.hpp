#pragma once
// The sprite manifest: every sprite's name, frame count, size, origin and
// collision box. Every backend reads the same table, so collisions and
// positions are identical headless and in a window.
#include <span>
#include <string_view>

#include "runtime/types.hpp"

namespace rt {

// Collision box in image pixels, relative to the image's top-left corner,
// as a half-open rectangle [left, right) x [top, bottom).
struct BBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct SpriteDef {
    std::string_view name;
    int frames = 1;
    int width = 0, height = 0;
    int origin_x = 0, origin_y = 0;
    BBox box{};  // an empty box means the whole image
    // A number drawn over the art by the backend (spot and ball numbers);
    // 0 means none.
    int label = 0;
    // Sprites that share one piece of art (the 80 cells, the 80 balls) name
    // the art here; empty means the sprite's own name.
    std::string_view art{};
    // For a room's background: the picture drawn around the room, into the
    // bars a screen of another shape leaves (kSurroundScale below).
    SpriteId surround = kNoSprite;

    BBox collision_box() const {
        if (box.right > box.left && box.bottom > box.top) return box;
        return BBox{0, 0, width, height};
    }
    std::string_view art_name() const { return art.empty() ? name : art; }
};

// A surround picture covers kSurroundScale room pixels with each of its own,
// and the room's corner lies at its origin: it spans the room rectangle
// (-origin_x, -origin_y) to (width - origin_x, height - origin_y), each times
// the scale.
inline constexpr int kSurroundScale = 2;

using Manifest = std::span<const SpriteDef>;

SpriteId find_sprite(Manifest m, std::string_view name);

}  // namespace rt
