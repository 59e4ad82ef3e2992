#pragma once
// Which places of the output a frame changes, exactly, for a backend whose
// output keeps its pixels from one frame to the next. Every backend that
// draws in part uses this one rule, so they agree on what is drawn again.
//
// A pixel's colour comes from the commands that cover it, in order, over
// the background. The commands two frames share are found by a shortest
// edit (those both begin and end with, and Myers' diff between them); each
// command gone from the last frame or new in this one changes the pixels it
// covered or covers, and every other command is in both frames in the same
// order, so outside those places every pixel keeps its colour. A sprite
// that only shows another frame, where the backend can tell which of its
// pixels differ between the two frames, changes only those.
//
// The places are in the backend's output pixels; the backend says where a
// command lands (`place`, all the pixels it may touch) and, optionally,
// which pixels of a sprite differ between two of its frames (`part`).
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "runtime/canvas.hpp"

namespace rt {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    bool operator==(const PixelRect&) const = default;
};

PixelRect intersection(const PixelRect& a, const PixelRect& b);
PixelRect bounding(const PixelRect& a, const PixelRect& b);  // the smallest rectangle around both
bool overlap(const PixelRect& a, const PixelRect& b);

// The tiles (`tile` pixels square, in rows of `columns` from the top left
// corner of a picture w x h) marked in `on`, as few rectangles: the marked
// tiles of each row in runs, and runs alike in rows one under the other
// joined; cut to the picture.
std::vector<PixelRect> tile_places(const std::vector<bool>& on, int columns, int tile, int w, int h);

class FrameDiff {
public:
    // All the pixels a command may touch (empty for a command that draws
    // nothing, such as one the background picture already shows).
    using Place = std::function<PixelRect(const DrawCmd&)>;
    // For two sprite commands alike but for their frame: the places where
    // the two frames' pictures differ, within the command's place (none
    // when they are alike); nothing when that is not known, and then the
    // whole place counts as changed.
    using Part = std::function<std::optional<std::vector<PixelRect>>(const DrawCmd& was, const DrawCmd& is)>;

    // Compares `frame` with the frame compared last. `output` is the room's
    // box in output pixels (places outside it are cut off) and `scale` the
    // output pixels per room pixel; a frame drawn at another box or scale,
    // with another background or room size, or after forget(), is drawn
    // whole. True when the frame can be drawn in part: then places() lists
    // the places to draw again (none when nothing changed); false when the
    // whole output is to be drawn.
    bool compare(const Frame& frame, const PixelRect& output, double scale, const Place& place,
                 const Part& part = nullptr);
    const std::vector<PixelRect>& places() const { return places_; }
    // The places of the commands of the frame compared last, by index: a
    // backend draws in a place only the commands whose place meets it.
    const std::vector<PixelRect>& command_places() const { return cmd_places_; }
    // What the output shows can no longer be trusted: the next frame is
    // drawn whole.
    void forget() { known_ = false; }

private:
    Frame last_;
    std::vector<PixelRect> cmd_places_;
    PixelRect output_{};
    double scale_ = 0;
    bool known_ = false;
    std::vector<PixelRect> places_;
};

}  // namespace rt
