// On X the game asks RandR itself: SDL 2.26 hears of an output plugged in or
// out, but not of one switched on or off with its cable in, nor of a move.
#include <SDL.h>

#include <cstring>
#include <thread>

#include "platform/display_watch.h"

#if BB_HAVE_XRANDR
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "platform/x11_window.h"
#endif

namespace platform {
namespace {

std::vector<DisplayRect> SdlDisplays() {
  std::vector<DisplayRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) == 0) displays.push_back(DisplayRect{b.x, b.y, b.w, b.h});
  }
  return displays;
}

#if BB_HAVE_XRANDR
// On its own connection, so that SDL's queue carries none of it; it lives as
// long as the process.
void ListenToRandR(Display* display, std::function<void()> changed) {
  int eventBase = 0, errorBase = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return;
  XRRSelectInput(display, DefaultRootWindow(display),
                 RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == eventBase + RRScreenChangeNotify) XRRUpdateConfiguration(&event);
    if (event.type == eventBase + RRScreenChangeNotify || event.type == eventBase + RRNotify) changed();
  }
}
#endif

}  // namespace

std::vector<DisplayRect> ActiveDisplays(SDL_Window* window) {
#if BB_HAVE_XRANDR
  if (Display* display = X11Display(window)) {
    int count = 0;
    if (XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count)) {
      std::vector<DisplayRect> displays;
      for (int i = 0; i < count; ++i)
        displays.push_back(DisplayRect{monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height});
      XRRFreeMonitors(monitors);
      if (!displays.empty()) return displays;
    }
  }
#else
  (void)window;
#endif
  return SdlDisplays();
}

void WatchDisplays(std::function<void()> changed) {
#if BB_HAVE_XRANDR
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return;
  if (Display* display = XOpenDisplay(nullptr)) std::thread(ListenToRandR, display, std::move(changed)).detach();
#else
  (void)changed;
#endif
}

}  // namespace platform
