/*
 * Reads the system handle SDL keeps for its window from SDL's window-manager info.
 */
#include "platform/win32_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

HWND NativeWindow(SDL_Window* window) {
  if (window == nullptr) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // The result is also null when the query fails or when SDL runs on a backend other than Windows.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
  return info.info.win.window;
}

}  // namespace platform
