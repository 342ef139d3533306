#include "platform/cursor.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

namespace platform {

bool ClientToScreen(SDL_Window* window, Point& point) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) return false;
  POINT p{point.x, point.y};
  BOOL ok = ::ClientToScreen(info.info.win.window, &p);
  point = {p.x, p.y};
  return ok != 0;
}

bool SetCursorPos(std::int32_t x, std::int32_t y) { return ::SetCursorPos(x, y) != 0; }

}  // namespace platform
