#pragma once
#include <functional>
#include <vector>

struct SDL_Window;

namespace platform {

// A display's place on the desktop, in pixels.
struct DisplayRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The displays the desktop shows now. On X, the monitors RandR lists as
// active: SDL 2.26 keeps a display that was switched off while its cable
// stays in. Elsewhere, SDL's own list.
std::vector<DisplayRect> ActiveDisplays(SDL_Window* window);

// Calls `changed`, on a thread of its own, whenever displays are switched on
// or off, plugged in or out, or moved. Where SDL itself reports every such
// change as a display event (Windows, Wayland), it never calls.
void WatchDisplays(std::function<void()> changed);

}  // namespace platform
