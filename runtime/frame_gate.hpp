#pragma once
// Whether a backend needs to show a frame at all. The world makes a frame
// every step, but on a screen at rest it is the same frame again and again;
// drawing and presenting it costs the time of a full redraw for nothing.
// The gate keeps the frame last shown and lets a frame through only when it
// differs from that one, or when the screen lost its picture (uncovered,
// resized, restored, its drawing device reset), which the backend reports
// with invalidate(). Nothing has been shown at first, so the first frame
// always goes through.
#include "runtime/canvas.hpp"

namespace rt {

class FrameGate {
public:
    bool needs_showing(const Frame& frame) const { return stale_ || !(frame == shown_); }
    // Whether the screen lost its picture since the last frame shown (or
    // never had one), so that the next must be drawn whole.
    bool stale() const { return stale_; }
    // The backend has drawn and presented `frame`.
    void shown(const Frame& frame) {
        shown_ = frame;
        stale_ = false;
    }
    // What is on the screen can no longer be trusted: show the next frame
    // whatever it is.
    void invalidate() { stale_ = true; }

private:
    Frame shown_;
    bool stale_ = true;
};

}  // namespace rt
