/*
 * Reads the screen's vertical logical DPI, falling back to 96 when it is unavailable or not
 * positive.
 */
#include "platform/display.h"

#include <windows.h>

namespace platform {

double LogicalDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96.0;
}

}  // namespace platform
