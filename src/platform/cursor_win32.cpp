/*
 * Implements the cursor functions with Win32 calls on the window's HWND, converting between Point
 * and POINT; each returns false when the handle is null or the system call fails.
 */
#include "platform/cursor.h"

#include "platform/win32_window.h"

namespace platform {

bool ClientToScreen(SDL_Window* window, Point& point) {
  HWND hwnd = NativeWindow(window);
  if (hwnd == nullptr) return false;
  POINT p{point.x, point.y};
  BOOL ok = ::ClientToScreen(hwnd, &p);
  point = {p.x, p.y};
  return ok != 0;
}

bool PointerInWindow(SDL_Window* window, Point& point) {
  HWND hwnd = NativeWindow(window);
  POINT p{};
  if (hwnd == nullptr || !::GetCursorPos(&p) || !::ScreenToClient(hwnd, &p)) return false;
  point = {p.x, p.y};
  return true;
}

bool SetCursorPos(std::int32_t x, std::int32_t y) { return ::SetCursorPos(x, y) != 0; }

}  // namespace platform
