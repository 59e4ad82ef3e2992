#include "runtime/sdl/sdl_window.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "runtime/world.hpp"

namespace rt::sdl {

Video::Video() {
    const std::string no_display =
        "Is there a display? Without one, run the game under a virtual display: xvfb-run make run";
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

Window::Window(const char* title, int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, width / 2, height / 2);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot draw in the window: ") + SDL_GetError();
        return;
    }
    // The scale is known before the first frame, so the art is loaded once,
    // at the raster that fits it.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Letterbox box = letterbox(width, height, w, h);
    if (box.scale > 0) show_in(renderer_, box);
}

void Window::set_icon(const std::string& png) {
    if (SDL_Surface* icon = IMG_Load(png.c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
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
        case SDL_KEYDOWN:
            if (event.key.repeat) return {};
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK: return Input{Input::Kind::Back};
                default: return {};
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

void Window::run(World& world, FrameRenderer& canvas) {
    Runner runner(world.steps_per_second());
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    Frame shown;        // the frame on the screen
    bool stale = true;  // the screen needs drawing whatever the frame
    bool ran = false;   // a step has run, so there is a frame to show
    while (!world.ended()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const Letterbox events_box = letterbox(world.room_width(), world.room_height(), w, h);
        bool open = true;
        auto handle = [&](const SDL_Event& ev) {
            if (ev.type == SDL_WINDOWEVENT &&
                (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 ev.window.event == SDL_WINDOWEVENT_SHOWN || ev.window.event == SDL_WINDOWEVENT_RESTORED))
                stale = true;
            if (!feed(world, read_event(ev, events_box))) open = false;
        };
        // Sleep in the event queue until the next step is due.
        const double wait_ms = (runner.step_time() - runner.behind()) * 1000.0;
        SDL_Event ev;
        if (SDL_WaitEventTimeout(&ev, std::max(0, static_cast<int>(wait_ms)))) handle(ev);
        while (SDL_PollEvent(&ev)) handle(ev);
        if (!open) return;

        const Uint64 now = SDL_GetPerformanceCounter();
        const bool stepped = runner.drive(world, static_cast<double>(now - last) / freq);
        last = now;
        ran = ran || stepped;
        if (!ran || !(stale || (stepped && !(world.frame() == shown)))) continue;
        // The room in the window's pixels (more than its points on a
        // high-density screen), drawn in room coordinates through the scale.
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        const Letterbox box = letterbox(world.room_width(), world.room_height(), w, h);
        if (box.scale <= 0) continue;  // minimised
        show_in(renderer_, box);
        canvas.render(world.frame());
        SDL_RenderPresent(renderer_);
        shown = world.frame();
        stale = false;
    }
}

}  // namespace rt::sdl
