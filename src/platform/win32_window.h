#pragma once
// Only in the Windows build.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

struct SDL_Window;

namespace platform {

// The system's handle of the window SDL made; null when there is no window.
HWND NativeWindow(SDL_Window* window);

}  // namespace platform
