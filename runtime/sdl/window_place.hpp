#pragma once
// Where the desktop window was and how big, and whether it was fullscreen:
// kept between launches in window.ini beside the save file, a file of the
// desktop alone (the game's own savedata.ini never holds it).
#include <span>

#include <string>

#include "runtime/storage.hpp"

namespace rt::sdl {

struct WindowPlace {
    int width = 960, height = 640;  // the window's size when not fullscreen, in points
    bool positioned = false;        // x and y known; otherwise centred
    int x = 0, y = 0;
    bool fullscreen = false;
};

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

inline constexpr const char* kWindowFile = "window.ini";
// The smallest window a remembered size makes.
inline constexpr int kMinWidth = 240, kMinHeight = 160;

// The place remembered in `storage`; the default place when there is none,
// and the default of each value that is missing or makes no sense.
// A file that is there but cannot be read sets `problem` to a one-line
// message; it is then never written over.
WindowPlace read_window_place(Storage& storage, std::string* problem = nullptr);
// False when the file could not be written; `problem` then says why.
bool write_window_place(Storage& storage, const WindowPlace& place, std::string* problem = nullptr);

// The remembered place fitted to the displays there are now (their usable
// areas): no larger than the largest of them, no smaller than the minimum,
// and positioned only while its top edge lies on one of them, so a window
// that was on a screen since unplugged comes back centred.
WindowPlace fit_to_displays(WindowPlace place, std::span<const ScreenRect> displays);

}  // namespace rt::sdl
