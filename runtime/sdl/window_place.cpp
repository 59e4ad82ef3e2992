/*
 * Carries a WindowPlace to and from its ini file, and separately adapts one to the displays at
 * hand. Reading checks width and height each on its own, so a bad one costs only its own default,
 * while x and y are taken together or not at all. What was read may still be tiny or off screen,
 * so it has to go through fit_to_displays before a window is made from it.
 */
#include "runtime/sdl/window_place.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/ini.hpp"

namespace rt::sdl {
namespace {

constexpr const char* kSection = "window";
// Far beyond any screen; a larger number in the file is nonsense.
constexpr double kLimit = 100000;

// Rejects NaN, infinities and fractions such as 480.5; the bounds also keep the casts to int below
// within range.
bool whole(double v, double lo, double hi) { return std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi; }

}  // namespace

constexpr std::string_view kWhat = "window file";

WindowPlace read_window_place(Storage& storage, std::string* problem) {
    IniFile f(storage, kWindowFile);
    WindowPlace p;
    if (!f.readable() && problem)
        *problem = file_message("cannot read", kWhat, storage.where(kWindowFile), f.reason(),
                                "the window opens at its default place, and the file is left as it is");
    const double w = f.read(kSection, "width", p.width), h = f.read(kSection, "height", p.height);
    if (whole(w, 1, kLimit)) p.width = static_cast<int>(w);
    if (whole(h, 1, kLimit)) p.height = static_cast<int>(h);
    // NaN marks a missing coordinate, since 0 is a real position and whole() turns NaN down.
    // Negative values are accepted because a display can lie left of or above the main one.
    const double nan = std::nan("");
    const double x = f.read(kSection, "x", nan), y = f.read(kSection, "y", nan);
    if (whole(x, -kLimit, kLimit) && whole(y, -kLimit, kLimit)) {
        p.positioned = true;
        p.x = static_cast<int>(x);
        p.y = static_cast<int>(y);
    }
    p.fullscreen = f.read(kSection, "fullscreen", 0) == 1;
    return p;
}

bool write_window_place(Storage& storage, const WindowPlace& place, std::string* problem) {
    IniFile f(storage, kWindowFile);
    f.write(kSection, "width", place.width);
    f.write(kSection, "height", place.height);
    if (place.positioned) {
        f.write(kSection, "x", place.x);
        f.write(kSection, "y", place.y);
    }
    f.write(kSection, "fullscreen", place.fullscreen ? 1 : 0);
    if (f.close()) return true;
    if (problem)
        *problem = file_message("cannot write", kWhat, storage.where(kWindowFile), f.reason(),
                                "the window's place is not kept");
    return false;
}

WindowPlace fit_to_displays(WindowPlace p, std::span<const ScreenRect> displays) {
    int max_w = 0, max_h = 0;
    for (const ScreenRect& d : displays) {
        max_w = std::max(max_w, d.width);
        max_h = std::max(max_h, d.height);
    }
    // With no displays listed the maxima stay 0 and the size is not capped.
    if (max_w > 0 && max_h > 0) {
        p.width = std::min(p.width, std::max(max_w, kMinWidth));
        p.height = std::min(p.height, std::max(max_h, kMinHeight));
    }
    p.width = std::max(p.width, kMinWidth);
    p.height = std::max(p.height, kMinHeight);
    if (p.positioned) {
        // The top edge, where the title bar is, must be reachable: some of
        // it on a display, not only a corner.
        const int grip = std::min(p.width, 64);
        bool on_screen = false;
        for (const ScreenRect& d : displays) {
            // The overlap is measured on each display separately. A window 960 wide at x = -900
            // shows 60 points on a display starting at 0, under the 64 needed, so it loses its
            // position; at x = -896 it keeps it.
            const int left = std::max(p.x, d.x), right = std::min(p.x + p.width, d.x + d.width);
            if (right - left >= grip && p.y >= d.y && p.y < d.y + d.height) on_screen = true;
        }
        p.positioned = on_screen;
    }
    return p;
}

}  // namespace rt::sdl
