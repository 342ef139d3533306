#pragma once
// A window destroyed by another program (xdotool windowclose, a window manager killing it).

struct SDL_Window;

namespace platform {

// From now on, should another program destroy window, the game is asked to close just as the
// window system asks it (an SDL_QUIT event), and what the window system reports about the
// vanished window on the way out is not an error. Where no program can destroy another's
// windows, it does nothing.
void CloseWhenDestroyed(SDL_Window* window);

// Whether that window has been destroyed so: SDL must then not close it, for it would wait for
// ever for the window to be hidden.
bool WindowDestroyed();

}  // namespace platform
