#include "platform/cover_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if BB_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace platform {

// On X the window says it takes no input and drops the "take focus" protocol,
// so the window manager never gives it the keyboard; its clicks still come to
// it. A Wayland surface cannot refuse the focus a click gives it.
void MakeCoverWindow(SDL_Window* window) {
#if BB_HAVE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  Window xwindow = info.info.x11.window;
  if (XWMHints* hints = XGetWMHints(display, xwindow)) {
    hints->flags |= InputHint;
    hints->input = False;
    XSetWMHints(display, xwindow, hints);
    XFree(hints);
  }
  Atom protocols[] = {XInternAtom(display, "WM_DELETE_WINDOW", False), XInternAtom(display, "_NET_WM_PING", False)};
  XSetWMProtocols(display, xwindow, protocols, 2);
  XFlush(display);
#else
  (void)window;
#endif
}

}  // namespace platform
