#include "platform/cursor.h"

#include <SDL.h>

#if BB_HAVE_X11
#include "platform/x11_window.h"
#endif

namespace platform {

bool ClientToScreen(SDL_Window* window, Point& point) {
  if (window == nullptr) return false;
  // A high-DPI Wayland window is drawn in more pixels than the units it is placed in.
  int units = 0, pixels = 0;
  SDL_GetWindowSize(window, &units, nullptr);
  SDL_GetWindowSizeInPixels(window, &pixels, nullptr);
  if (units > 0 && pixels > units) {
    point.x = point.x * units / pixels;
    point.y = point.y * units / pixels;
  }
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  point.x += x;
  point.y += y;
  return true;
}

bool PointerInWindow(SDL_Window* window, Point& point) {
#if BB_HAVE_X11
  ::Window xwindow = 0, root = 0, child = 0;
  if (Display* display = X11Display(window, &xwindow)) {
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(display, xwindow, &root, &child, &rootX, &rootY, &x, &y, &buttons)) return false;
    point = {x, y};
    return true;
  }
#else
  (void)window;
  (void)point;
#endif
  return false;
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
