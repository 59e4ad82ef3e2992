#pragma once
// A new port, in short. Start from the null backend, headless/ with
// app/script/driver.cpp: it has storage, a platform, no sound and records
// frames instead of drawing them, and the game runs on it whole. Then write,
// in a folder runtime/<port>/ and a program in app/<port>/:
//   [ ] a Storage (or reuse posix/ or win32/ DirectoryStorage, and lock the
//       save folder with runtime/folder_lock.hpp)
//   [ ] a Platform
//   [ ] a sound Sink, or none
//   [ ] a canvas: render(frame, Redraw) drawing the frame, the raster from
//       raster_for() and captions at caption_place() (runtime/art_feed.hpp),
//       only the changes through runtime/frame_diff.hpp if it keeps pixels
//   [ ] input turned into rt::Input and handed to feed()
//   [ ] a loop calling Runner::drive() once per frame of its own
//   [ ] a CMake target linking keno_game and the port's libraries
// Each item is described below.
//
// What a backend is. The game runs the same everywhere; a backend is the
// folder of runtime/ that puts it on one kind of device (sdl/ the desktop
// window, headless/ the tests and keno-script, web/ the browser). It provides
// these, and nothing of the game's rules:
//
//   1. Storage (runtime/storage.hpp): whole files by name, each replaced as a
//      whole, never left half written; a file that is there but cannot be
//      read says so (Failed), so that it is not written over; a file that is
//      a link is written through it (its target replaced, the link kept).
//      posix/ has the directory storage that the desktop and the headless
//      driver share. What the game does with its files (the size limit, a
//      damaged file kept aside, the messages) is above the backend, once.
//   2. The platform (runtime/platform.hpp): open an address, the platform
//      code, and a warning channel a maintainer reads and the player never
//      sees.
//   3. A sound sink (runtime/sound.hpp), or none for silence. The world's
//      sound clock decides what is playing; the sink only makes it audible
//      and never reports back, so a device without sound plays the same game.
//   4. Frame replay (runtime/canvas.hpp): after each step that ran, draw
//      world.frame() in its order, background first, sprites at their origin,
//      texts by font and alignment. Pictures come from an ArtProvider
//      (runtime/art_feed.hpp) that the game fills; a backend that only
//      records (headless) draws nothing and reads the frame back.
//   5. Input, turned into room coordinates with the letterbox
//      (runtime/letterbox.hpp) and fed through feed() below: a press of the
//      mouse or a touch becomes world.touch(x, y), only inside the room;
//      the back keys (Escape, Backspace, a phone's back button, the
//      browser's) become world.back(); the other keys of rt::Key become
//      world.key(), which presses what the room binds them to, through the
//      same path as a touch. A press reaches the game at the next step,
//      whatever the backend. Keys that only concern the backend (the
//      desktop's fullscreen keys) never reach the world.
//   6. The clock: a Runner (runtime/runner.hpp) turns the real time since the
//      last frame into whole steps; the backend calls runner.drive(world,
//      seconds) once per frame of its own (a loop, an animation frame
//      callback) and replays the frame when it returns true. A backend
//      that is driven from outside (keno-script, tests) steps the world
//      itself and needs no runner.
//
// A program then builds the backend's parts, gives storage, platform and
// sink to the game as rt::Services, calls start() and lets the backend run.
#include <string_view>

#include "runtime/art_feed.hpp"
#include "runtime/canvas.hpp"
#include "runtime/letterbox.hpp"
#include "runtime/platform.hpp"
#include "runtime/runner.hpp"
#include "runtime/sound.hpp"
#include "runtime/storage.hpp"
#include "runtime/types.hpp"

namespace rt {

class World;

// One thing the player did, read by a backend from its own events.
struct Input {
    enum class Kind { None, Touch, Back, Key, Quit, Fullscreen };
    Kind kind = Kind::None;
    double x = 0, y = 0;   // a touch, in room coordinates
    Key key = Key::Space;  // a key
};

// The keys by their names in scripts and pages: "space", "enter", "escape",
// "backspace", "0" to "9", "tab", "shift+tab", "up", "down", "left",
// "right", "shift", "ctrl", "alt", "a" to "z" and "other" (any other key of
// the keyboard). False for any other name.
bool key_named(std::string_view name, Key& key);

// A touch at a surface point, through the letterbox: Touch inside the room,
// None in the bars.
Input touch_at(const Letterbox& box, double surface_x, double surface_y);

// Hands the input to the world for its next step. False for Quit: the
// backend stops. Fullscreen is the backend's own and does nothing here.
bool feed(World& world, const Input& input);

}  // namespace rt
