#include "runtime/sdl/sdl_window.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/frame_gate.hpp"
#include "runtime/sdl/x11_size.hpp"
#include "runtime/world.hpp"

namespace rt::sdl {

Video::Video() {
    const std::string no_display =
        "Is there a display? Without one, run the game on a virtual one: bash scripts/install-deps display && xvfb-run "
        "-a make run";
    // A phone's back button arrives as a key instead of closing the program.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot open a window (") + SDL_GetError() + "). " + no_display;
        return;
    }
    started_ = true;
    // With no display SDL falls back to drivers that show nothing; unless one
    // was asked for by name, that is no window at all.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        error_ = "cannot open a window: no display found. " + no_display;
}

Video::~Video() {
    if (TTF_WasInit()) TTF_Quit();
    if (started_) SDL_Quit();
}

bool start_offscreen(std::string& why) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    return true;
}

Window::Window(const char* title, int room_width, int room_height, const WindowPlace& wanted) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::vector<ScreenRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    place_ = fit_to_displays(wanted, displays);
    const int x = place_.positioned ? place_.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = place_.positioned ? place_.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (place_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title, x, y, place_.width, place_.height, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, room_width / 2, room_height / 2);
    if (!place_.fullscreen) remember_place();
    // Drawn by SDL's software renderer into the window's own pixels, which
    // stay as drawn between frames: a frame sends only what changed in it
    // to the screen, so a screen where a button glows costs the pixels of
    // the glow and no more, and no graphics driver is loaded (on a machine
    // without a graphics card that driver alone rasterises every frame whole
    // on the processor, and takes most of the memory). The pixels are the
    // window's own memory, not a texture of a graphics driver. A renderer
    // named in SDL_RENDER_DRIVER is used instead, drawing whole frames.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_) {
        SDL_RendererInfo info{};
        keeps_pixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    if (!renderer_) {
        error_ = std::string("cannot draw in the window: ") + SDL_GetError();
        return;
    }
    // The scale is known before the first frame, so the art is loaded once,
    // at the raster that fits it.
    measure();
    int w = 0, h = 0;
    output_size(w, h);
    const Letterbox box = letterbox(room_width, room_height, w, h);
    if (box.scale > 0) show_in(renderer_, box);
}

void Window::measure() {
    real_w_ = real_h_ = 0;
    if (window_ && !x11_window_size(window_, real_w_, real_h_)) real_w_ = real_h_ = 0;
}

void Window::output_size(int& w, int& h) const {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // X11 has no high-density scaling: its pixels are the window's points.
    if (real_w_ > 0) w = std::min(w, real_w_), h = std::min(h, real_h_);
}

void Window::window_size(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
    if (real_w_ > 0) w = std::min(w, real_w_), h = std::min(h, real_h_);
}

void Window::set_icon(const std::string& png) {
    if (SDL_Surface* icon = IMG_Load(png.c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

void Window::remember_place() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    // Right after a switch the window system still reports sizes of the
    // other mode; they are not the player's.
    if (settling_ && !SDL_TICKS_PASSED(SDL_GetTicks(), settle_until_)) return;
    settling_ = false;
    SDL_GetWindowSize(window_, &place_.width, &place_.height);
    SDL_GetWindowPosition(window_, &place_.x, &place_.y);
    place_.positioned = true;
}

void Window::window_changed(const SDL_WindowEvent& e) {
    // The window is back at the size it had before fullscreen: settled.
    if (settling_ && e.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.data1 == place_.width && e.data2 == place_.height &&
        !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) {
        settling_ = false;
        return;
    }
    if (e.event == SDL_WINDOWEVENT_MOVED || e.event == SDL_WINDOWEVENT_SIZE_CHANGED) remember_place();
}

void Window::toggle_fullscreen() {
    const bool to_full = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
    if (to_full) remember_place();
    if (SDL_SetWindowFullscreen(window_, to_full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    if (!to_full) {
        // Back at the windowed place, whatever the window system would do.
        SDL_SetWindowSize(window_, place_.width, place_.height);
        if (place_.positioned) SDL_SetWindowPosition(window_, place_.x, place_.y);
    }
    place_.fullscreen = to_full;
    toggled_ = true;
    settling_ = true;
    settle_until_ = SDL_GetTicks() + 1000;
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

Input read_event(const SDL_Event& event, const Letterbox& box) {
    switch (event.type) {
        case SDL_QUIT: return Input{Input::Kind::Quit};
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return {};
            return touch_at(box, event.button.x, event.button.y);
        case SDL_KEYDOWN: {
            if (event.key.repeat) return {};
            const SDL_Keycode sym = event.key.keysym.sym;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            auto key = [](Key k) { return Input{Input::Kind::Key, 0, 0, k}; };
            if (sym >= SDLK_0 && sym <= SDLK_9)
                return key(static_cast<Key>(static_cast<int>(Key::Digit0) + (sym - SDLK_0)));
            if (sym >= SDLK_a && sym <= SDLK_z)
                return key(static_cast<Key>(static_cast<int>(Key::LetterA) + (sym - SDLK_a)));
            switch (sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK: return Input{Input::Kind::Back};
                case SDLK_F11: return Input{Input::Kind::Fullscreen};
                case SDLK_RETURN:
                case SDLK_KP_ENTER: return alt ? Input{Input::Kind::Fullscreen} : key(Key::Enter);
                case SDLK_SPACE: return key(Key::Space);
                case SDLK_TAB: return key((event.key.keysym.mod & KMOD_SHIFT) != 0 ? Key::BackTab : Key::Tab);
                case SDLK_UP: return key(Key::Up);
                case SDLK_DOWN: return key(Key::Down);
                case SDLK_LEFT: return key(Key::Left);
                case SDLK_RIGHT: return key(Key::Right);
                case SDLK_LSHIFT:
                case SDLK_RSHIFT: return key(Key::Shift);
                case SDLK_LCTRL:
                case SDLK_RCTRL: return key(Key::Ctrl);
                case SDLK_LALT:
                case SDLK_RALT: return key(Key::Alt);
                // Every other key still reaches the game, as input that presses nothing.
                default: return key(Key::Other);
            }
        }
        default: return {};
    }
}

void show_in(SDL_Renderer* renderer, const Letterbox& box) {
    // The viewport is given in scaled units, so it is set while the scale is 1.
    const SDL_Rect room{box.x, box.y, box.width, box.height};
    SDL_RenderSetScale(renderer, 1, 1);
    SDL_RenderSetViewport(renderer, &room);
    SDL_RenderSetScale(renderer, static_cast<float>(box.scale), static_cast<float>(box.scale));
}

bool loses_picture(const SDL_Event& event) {
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) return true;
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: return true;
        default: return false;
    }
}

void Window::present(const std::vector<SDL_Rect>& changed) {
    if (!keeps_pixels_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // The drawing is finished into the window's pixels, and only the
    // changed places go to the screen.
    SDL_RenderFlush(renderer_);
    if (changed.empty()) return;
    if (SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size())) != 0)
        SDL_RenderPresent(renderer_);
}

namespace {

// Steps in a row that showed nothing new. While the picture rests and the
// world cannot tell for how long, the loop wakes for every second step and
// runs both: the game keeps its steps a second, a change shows at most one
// step later, and a screen that changes every few steps wakes the program
// half as often between its changes.
constexpr int kResting = 2;
// The longest the loop sleeps through steps the world said are quiet: a
// second's steps, so the steps made up at once after it stay few.
constexpr double kLongestRest = 1.0;
// Steps since the window last lost its picture. Pictures stretched while it
// was resized are drawn anew at its size once it has rested.
constexpr int kSettled = 12;

}  // namespace

// What the loop of run() carries from one turn to the next.
struct Window::Run {
    Run(World& world, ScriptedInput* s) : runner(world.steps_per_second()), script(s) {}
    Runner runner;
    FrameGate gate;
    ScriptedInput* script;
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    long long scripted_steps = 0;  // left of the script's current line
    int owed = 0;                  // a step that fell due before the input of this turn, to run with it
    int resting = 0, settling = 0;
    bool stepped = false;
    bool shown_once = false;
    // The steps due by the real clock now (and forgets their time).
    int due() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const int n = runner.advance(static_cast<double>(now - last) / freq);
        last = now;
        return n;
    }
};

void Window::run(World& world, FrameRenderer& canvas, ScriptedInput* script, const std::function<void()>& first_shown) {
    Run run(world, script);
    while (!world.ended()) {
        if (!pump_events(world, run)) return;
        if (!step_world(world, canvas, run)) return;
        present_frame(world, canvas, run, first_shown);
        sleep_until_due(world, run);
    }
}

bool Window::pump_events(World& world, Run& run) {
    int w = 0, h = 0;
    window_size(w, h);
    const Letterbox events_box = letterbox(world.room_width(), world.room_height(), w, h);
    while (run.script && run.scripted_steps == 0)
        if (!run.script->next(events_box, run.scripted_steps)) return false;
    bool open = true, caught_up = run.script != nullptr;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (loses_picture(ev)) {
            run.gate.invalidate();
            run.settling = 0;
            measure();
        }
        if (ev.type == SDL_WINDOWEVENT) window_changed(ev.window);
        const Input in = read_event(ev, events_box);
        if (in.kind == Input::Kind::Fullscreen) toggle_fullscreen();
        // Input that woke the loop from a rest comes after the steps that fell
        // due while it slept: they run first, without it, and it reaches the
        // latest of them, as it would have had the loop been awake.
        const bool player =
            in.kind == Input::Kind::Touch || in.kind == Input::Kind::Back || in.kind == Input::Kind::Key;
        if (player && !caught_up) {
            caught_up = true;
            int due = run.due();
            for (; due > 1 && !world.ended(); --due) world.step();
            run.owed += due;
            if (due > 0) run.stepped = true;
        }
        if (!feed(world, in)) open = false;
    }
    return open;
}

bool Window::step_world(World& world, const FrameRenderer& canvas, Run& run) {
    int steps = 0;
    if (run.script) {
        world.step();
        --run.scripted_steps;
        steps = 1;
    } else {
        const int due = run.owed + run.due();
        run.owed = 0;
        for (; steps < due && !world.ended(); ++steps) world.step();
    }
    run.stepped = run.stepped || steps > 0;
    if (world.ended()) return false;
    if (run.stepped && canvas.stretched() && ++run.settling >= kSettled) {
        run.gate.invalidate();
        run.settling = 0;
    }
    return true;
}

// A screen at rest makes the same frame every step: it is drawn and
// presented only when it changed, or when the window lost its picture. The
// started world's first frame shows at once.
void Window::present_frame(World& world, FrameRenderer& canvas, Run& run, const std::function<void()>& first_shown) {
    const Frame& frame = world.frame();
    const bool stepped = run.stepped;
    run.stepped = false;
    if (!run.gate.needs_showing(frame)) {
        if (stepped) ++run.resting;
        return;
    }
    run.resting = 0;
    // The room in the window's pixels (more than its points on a
    // high-density screen), drawn in room coordinates through the scale.
    int w = 0, h = 0;
    output_size(w, h);
    const Letterbox box = letterbox(world.room_width(), world.room_height(), w, h);
    if (box.scale <= 0) return;  // nothing shows while minimised
    show_in(renderer_, box);
    canvas.render(frame, keeps_pixels_ && !run.gate.stale() ? Redraw::Changes : Redraw::Whole);
    present(canvas.changed());
    run.gate.shown(frame);
    if (!run.shown_once) {
        run.shown_once = true;
        if (first_shown) first_shown();
    }
}

// Waits until the next step that may show a change is due, or until the
// player's input or the window system's event arrives, which is read at
// once. The world tells how many steps are quiet (nothing to show, nothing
// to hear): the loop sleeps through them, up to a second, and the runner
// makes them all up when it wakes. When the world cannot tell, it waits for
// the next step, or the one after it while the picture rests. The wait is
// rounded up, so that it never wakes short of the step and spins. A script
// does not wait.
void Window::sleep_until_due(const World& world, Run& run) {
    if (run.script) return;
    const int most = static_cast<int>(kLongestRest * world.steps_per_second());
    const int quiet = world.quiet_steps(most);
    const int steps = quiet > 0 ? quiet + 1 : (run.resting >= kResting ? 2 : 1);
    run.runner.rest(steps - 1);
    const double wait = run.runner.step_time() * steps - run.runner.behind();
    const int wait_ms = static_cast<int>(std::ceil(wait * 1000));
    if (wait_ms > 0) SDL_WaitEventTimeout(nullptr, wait_ms);
}

}  // namespace rt::sdl
