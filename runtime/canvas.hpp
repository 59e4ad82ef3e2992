#pragma once
// A frame is the list of what one step drew, in drawing order. The world
// records into it; the headless driver reads it back and the window backend
// replays it onto the screen or into a PNG.
#include <string>
#include <vector>

#include "runtime/types.hpp"

namespace rt {

struct DrawCmd {
    enum class Kind : std::uint8_t { Sprite, Rect, Text };
    Kind kind = Kind::Sprite;
    Align align = Align::Left;
    FontId font = 0;
    SpriteId sprite = kNoSprite;
    int frame = 0;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    Color color{};
    std::string text;
    // The room's background picture already shows this rule or label: it is
    // recorded like any other (so a reader of the frame sees it), and a
    // backend that draws the background draws nothing more for it.
    bool in_picture = false;

    bool operator==(const DrawCmd&) const = default;
};

struct Frame {
    SpriteId background = kNoSprite;
    int width = 0, height = 0;
    std::vector<DrawCmd> cmds;

    bool operator==(const Frame&) const = default;

    void clear() {
        background = kNoSprite;
        cmds.clear();
    }
};

// What a canvas's render draws: the whole output, or only what differs from
// the frame it drew last (and the whole output still, when it cannot tell:
// the first frame, a new size or scale, art that has just loaded).
enum class Redraw : std::uint8_t { Whole, Changes };

}  // namespace rt
