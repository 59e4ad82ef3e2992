#pragma once
// The size an X11 window really has, asked of the X server: without a window
// manager the server keeps a window at the size it was made with, whatever
// SDL believes (a fullscreen window stays as small as it was asked for). Kept
// apart from the rest of the backend, whose names X11's headers would clash
// with.
#include <SDL.h>

namespace rt::sdl {

// True, with the window's width and height in pixels, when the window is an
// X11 window and the server answered; false on any other system.
bool x11_window_size(SDL_Window* window, int& width, int& height);

}  // namespace rt::sdl
