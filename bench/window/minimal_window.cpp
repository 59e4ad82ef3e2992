// The yardstick of the window benchmark: the least an SDL program does to
// show a window. It opens a window of the game's size with SDL's own choice
// of renderer (the first accelerated one, as SDL_CreateRenderer picks it),
// or with "software" the way the game makes its own (SDL's software renderer
// into the window's own pixels), and then either presents a cleared frame
// every 1/60 s ("present", the default) or presents once and then only
// sleeps 1/60 s at a time while it keeps reading its events ("sleep").
// The window is 960x640 unless a size WxH follows. Closing the window or
// SIGTERM ends it.
// Usage: keno_minimal_window [present|sleep] [software|accelerated] [WxH]
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool sleep_only = argc > 1 && std::strcmp(argv[1], "sleep") == 0;
    const bool software = argc > 2 && std::strcmp(argv[2], "software") == 0;
    int width = 960, height = 640;
    if (argc > 3 && (std::sscanf(argv[3], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
        std::fprintf(stderr, "keno_minimal_window: the size is WxH, not %s\n", argv[3]);
        return 2;
    }
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "keno_minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "keno_minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer =
        software ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "keno_minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    bool open = true;
    bool first = true;
    Uint8 shade = 0;
    while (open) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) open = false;
        if (first || !sleep_only) {
            SDL_SetRenderDrawColor(renderer, 20, static_cast<Uint8>(80 + shade), 40, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            shade = static_cast<Uint8>((shade + 1) % 64);
            first = false;
        }
        SDL_Delay(1000 / 60);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
