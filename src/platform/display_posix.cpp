#include "platform/display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/desktop_scale.h"

#if BB_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace platform {
namespace {

// The resource database the desktop put on the X server (xrdb), as text.
std::string XResources() {
  std::string text;
#if BB_HAVE_X11
  if (Display* display = XOpenDisplay(nullptr)) {
    if (const char* resources = XResourceManagerString(display)) text = resources;
    XCloseDisplay(display);
  }
#endif
  return text;
}

}  // namespace

double LogicalDpi() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // On Wayland SDL measures the screen in the desktop's scaled units: drawn
  // at 96 per inch in those units, the game comes out at the desktop's size.
  // Where the window has more pixels than units the window system draws
  // them and raises the DPI by their ratio. Drawing into memory (tests) has
  // no desktop to follow.
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return 96.0;
  std::string resources = XResources();
  return DesktopDpi(std::getenv("GDK_SCALE"), resources.c_str());
}

}  // namespace platform
