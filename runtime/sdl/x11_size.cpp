/*
 * Asks the X server for a window's size through the native handles SDL hands out; a build without
 * X11 support just returns false.
 */
#include "runtime/sdl/x11_size.hpp"

#include <SDL_syswm.h>

#if defined(KENO_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace rt::sdl {

bool x11_window_size(SDL_Window* window, int& width, int& height) {
#if defined(KENO_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes a;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) == 0 || a.width <= 0 || a.height <= 0)
        return false;
    width = a.width;
    height = a.height;
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace rt::sdl
