#pragma once
// Only where the game is built with X support (BB_HAVE_X11).
#include <X11/Xlib.h>

struct SDL_Window;

namespace platform {

// The X connection SDL shows `window` on and, when asked, the window's X id;
// null when there is no window or it is not on X (Wayland, say).
Display* X11Display(SDL_Window* window, ::Window* xwindow = nullptr);

}  // namespace platform
