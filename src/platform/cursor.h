#pragma once
#include <cstdint>

struct SDL_Window;

namespace platform {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Converts a point in the window's client area (the pixels drawn) to screen coordinates.
bool ClientToScreen(SDL_Window* window, Point& point);

// Where the pointer is now, in the window's client area, asked of the window
// system itself (SDL's own idea of it can be stale while another program
// drags something over the window); false where it cannot be asked.
bool PointerInWindow(SDL_Window* window, Point& point);

// Moves the mouse pointer to a point of the screen; false when refused.
bool SetCursorPos(std::int32_t x, std::int32_t y);

}  // namespace platform
