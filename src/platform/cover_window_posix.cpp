#include "platform/cover_window.h"

#if BB_HAVE_X11
#include <X11/Xutil.h>

#include "platform/x11_window.h"
#endif

namespace platform {

// On X the window says it takes no input and drops the "take focus" protocol,
// so the window manager never gives it the keyboard; its clicks still come to
// it. A Wayland surface cannot refuse the focus a click gives it.
void MakeCoverWindow(SDL_Window* window) {
#if BB_HAVE_X11
  Window xwindow = 0;
  Display* display = X11Display(window, &xwindow);
  if (display == nullptr) return;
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
