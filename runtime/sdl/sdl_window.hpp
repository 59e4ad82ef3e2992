#pragma once
// The desktop window: SDL's video started, a resizable window with its
// renderer, and the loop that runs a world in it. Events become touches and
// the back key, the runner turns the real clock into steps, and each new
// frame is replayed into the letterbox at the window's real pixel size.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/backend.hpp"
#include "runtime/sdl/sdl_canvas.hpp"
#include "runtime/sdl/sdl_script.hpp"
#include "runtime/sdl/window_place.hpp"

namespace rt::sdl {

// SDL started for a window, and stopped (with its font library) when this
// goes. error() says why there can be no window, for instance no display.
class Video {
public:
    Video();
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    const std::string& error() const { return error_; }

private:
    bool started_ = false;
    std::string error_;
};

// Starts SDL's video with no display, for writing frames to PNG files
// (write_png); nothing when it is started already. False with `why` when it
// cannot start.
bool start_offscreen(std::string& why);

class Window {
public:
    // A resizable window at `place` (fitted to the displays there are) or
    // fullscreen on the desktop, which stops shrinking at half the room's
    // size; error() when it or its renderer could not be made. Needs a Video
    // that outlives it.
    Window(const char* title, int room_width, int room_height, const WindowPlace& place);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& error() const { return error_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Whether the window's pixels stay as drawn from one frame to the next
    // (SDL's software renderer draws into the window's own surface), so that
    // a frame needs only its changes drawn and sent to the screen.
    bool keeps_pixels() const { return keeps_pixels_; }
    // The window's icon, from a PNG file; nothing when it cannot be read.
    void set_icon(const std::string& png);

    // Runs the started world until it ends or the window is closed. A frame
    // is drawn and presented only when it differs from the last one
    // presented, or when the window lost its picture (loses_picture), and
    // then only its changes when the window keeps its pixels. Between steps
    // the loop waits for the next step that may change the picture (the
    // world's quiet steps are slept through and made up on waking) or the
    // next event, whichever is first. With
    // a script, its lines are the input and each loop runs exactly one step,
    // as fast as it can draw; the run ends with the script.
    // `first_shown`, if given, is called once, right after the first frame
    // is presented (for work that need not delay the window's first picture).
    void run(World& world, FrameRenderer& canvas, ScriptedInput* script = nullptr,
             const std::function<void()>& first_shown = {});

    // F11 and Alt+Enter: fullscreen on the desktop, or back to the window.
    void toggle_fullscreen();
    // The window's place now: its size and position when last windowed
    // (not maximised), and whether it is fullscreen.
    const WindowPlace& place() const { return place_; }
    // Whether the player switched fullscreen on or off in this launch.
    bool toggled() const { return toggled_; }

private:
    // The loop of run(): events in, a step, the frame out, a sleep.
    struct Run;
    bool pump_events(World& world, Run& run);  // false: the script ended or the window closed
    bool step_world(World& world, const FrameRenderer& canvas, Run& run);  // false: the world ended
    void present_frame(World& world, FrameRenderer& canvas, Run& run, const std::function<void()>& first_shown);
    void sleep_until_due(const World& world, Run& run);

    void remember_place();
    void window_changed(const SDL_WindowEvent& e);
    // The size the window really has on the screen, in the pixels it is
    // drawn in: asked again after its creation and at every event that may
    // change it, never taken from what was asked for. An X server without a
    // window manager keeps a fullscreen window at the size it was made with
    // while SDL takes it for the whole screen's; the picture fits the real one.
    void measure();
    void output_size(int& w, int& h) const;  // the renderer's, within the real size
    void window_size(int& w, int& h) const;  // in the points of mouse events, the same
    int real_w_ = 0, real_h_ = 0;            // 0: no better figure than SDL's
    void present(const std::vector<SDL_Rect>& changed);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool keeps_pixels_ = false;
    std::string error_;
    WindowPlace place_;
    bool toggled_ = false;
    bool settling_ = false;  // a switch of mode is under way
    Uint32 settle_until_ = 0;
};

// What one event means to the game. `box` places the room in the window in
// the units of the window's events. SDL turns each touch of a touch screen
// into a left press of the mouse too, so presses of the mouse are the one
// path of both; Escape, Backspace and a phone's back button are the back key;
// Space, Enter and the digits are keys of the game (what they press is the
// room's business); F11 and Alt+Enter are Fullscreen, the window's own.
Input read_event(const SDL_Event& event, const Letterbox& box);

// True for an event after which the window's picture is gone or out of
// place (uncovered, shown again, resized, moved to another display, its
// renderer's textures or targets reset), so the next frame must be drawn
// even if it is the one presented last.
bool loses_picture(const SDL_Event& event);

// Makes the renderer draw room coordinates into the box (in the renderer's
// pixels): scaled, and clipped to the box. Clearing still clears it all, so
// the bars are black.
void show_in(SDL_Renderer* renderer, const Letterbox& box);

}  // namespace rt::sdl
