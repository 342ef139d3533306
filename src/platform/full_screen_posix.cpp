#include "platform/full_screen.h"

#include <SDL.h>

#if BB_HAVE_X11
#include <X11/Xatom.h>

#include "platform/x11_window.h"
#endif

namespace platform {

// The state a client may set before mapping, which every EWMH window manager
// reads when it first manages the window.
bool MarkFullScreenBeforeShown(SDL_Window* window) {
#if BB_HAVE_X11
  Window xwindow = 0;
  Display* display = X11Display(window, &xwindow);
  if (display == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)) return false;
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  // Appended, so that a state asked for earlier (kept above others) stays.
  XChangeProperty(display, xwindow, state, XA_ATOM, 32, PropModeAppend,
                  reinterpret_cast<const unsigned char*>(&fullScreen), 1);
  XFlush(display);
  return true;
#else
  (void)window;
  return false;
#endif
}

}  // namespace platform
