#include "platform/cursor.h"

#include <SDL.h>

namespace platform {

bool ClientToScreen(SDL_Window* window, Point& point) {
  if (window == nullptr) return false;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  point.x += x;
  point.y += y;
  return true;
}

bool SetCursorPos(std::int32_t x, std::int32_t y) {
  return SDL_WarpMouseGlobal(x, y) == 0;
}

}  // namespace platform
