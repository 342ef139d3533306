#include "platform/cursor.h"

#include <SDL.h>

#if BB_HAVE_X11
#include "platform/x11_window.h"
#endif

namespace platform {

bool ClientToScreen(SDL_Window* window, Point& point) {
  if (window == nullptr) return false;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  point.x += x;
  point.y += y;
  return true;
}

bool SetCursorPos(std::int32_t x, std::int32_t y) {
#if BB_HAVE_X11
  // On X the pointer is moved without waiting for the server's answer: the
  // key that parks it should not hold up its own frame by a round trip.
  if (Display* display = X11Display(SDL_GetKeyboardFocus())) {
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    XFlush(display);
    return true;
  }
#endif
  return SDL_WarpMouseGlobal(x, y) == 0;
}

}  // namespace platform
