// keno: the game in a desktop window.
// Usage: keno [--save-dir DIR]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "assets/art_provider.hpp"
#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/keno.hpp"
#include "runtime/posix/dir_storage.hpp"
#include "runtime/sdl/sdl_audio.hpp"
#include "runtime/sdl/sdl_canvas.hpp"
#include "runtime/sdl/sdl_platform.hpp"

namespace {

int fail(const std::string& why) {
    std::cerr << "keno: " << why << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string save_dir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--save-dir" && i + 1 < argc)
            save_dir = argv[++i];
        else if (a == "--help" || a == "-h") {
            std::cout << "usage: keno [--save-dir DIR]\n";
            return 0;
        } else
            return fail("unknown argument " + a + " (usage: keno [--save-dir DIR])");
    }

    const std::string no_display =
        "Is there a display? Without one, run the game under a virtual display: xvfb-run make run";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("cannot open a window (") + SDL_GetError() + "). " + no_display);
    // With no display SDL falls back to drivers that show nothing; unless one
    // was asked for by name, that is no window at all.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        return fail("cannot open a window: no display found. " + no_display);

    const std::string assets = rt::sdl::base_dir() + "assets/";
    if (std::string m = keno::missing_asset(assets); !m.empty()) return fail("missing asset " + m);

    if (save_dir.empty()) {
        std::string why;
        save_dir = rt::sdl::pref_dir("Ugmarok", "Keno", why);
        if (save_dir.empty()) return fail("no place for the save file: " + why);
    }

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("Ugmarok Keno", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 640,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    // The room keeps its shape: scaled to fit the window, letterboxed, and
    // presses mapped back to room coordinates by SDL.
    SDL_RenderSetLogicalSize(renderer, 960, 640);

    int status = 0;
    {
        rt::sdl::FrameRenderer canvas(renderer, keno::manifest(), keno::art_provider(assets));
        if (!canvas.error().empty()) return fail(canvas.error());
        rt::sdl::SdlAudio audio(keno::sound_table(), 44100, keno::synthesize);

        rt::DirectoryStorage storage(save_dir);
        rt::sdl::SdlPlatform platform("keno");
        keno::Keno game(rt::Services{storage, platform, audio.open() ? &audio : nullptr});
        game.start();

        const double step_time = 1.0 / game.steps_per_second();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        double behind = 0;
        bool running = true;
        while (running && !game.ended()) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                switch (ev.type) {
                    case SDL_QUIT: running = false; break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (ev.button.button == SDL_BUTTON_LEFT) game.touch(ev.button.x, ev.button.y);
                        break;
                    case SDL_KEYDOWN:
                        if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_BACKSPACE ||
                                               ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK))
                            game.back();
                        break;
                    default: break;
                }
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            behind += static_cast<double>(now - last) / freq;
            last = now;
            if (behind > 0.25) behind = 0.25;  // after a stall, do not race to catch up
            bool stepped = false;
            while (behind >= step_time && !game.ended()) {
                game.step();
                behind -= step_time;
                stepped = true;
            }
            if (stepped) {
                canvas.render(game.frame());
                SDL_RenderPresent(renderer);
            } else {
                SDL_Delay(1);
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return status;
}
