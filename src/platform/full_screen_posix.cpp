#include "platform/full_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if BB_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

// The state a client may set before mapping, which every EWMH window manager
// reads when it first manages the window.
bool MarkFullScreenBeforeShown(SDL_Window* window) {
#if BB_HAVE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) return false;
  Display* display = info.info.x11.display;
  Window xwindow = info.info.x11.window;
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
