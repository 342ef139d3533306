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
  // A Wayland compositor enlarges the window of a program that draws at 1x
  // itself, so the game draws at 96 per inch there; elsewhere (drawing into
  // memory) there is no desktop to follow.
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return 96.0;
  std::string resources = XResources();
  return DesktopDpi(std::getenv("GDK_SCALE"), resources.c_str());
}

}  // namespace platform
