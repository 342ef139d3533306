// SDL hears of every display change on Windows (WM_DISPLAYCHANGE) and reports it.
#include <SDL.h>

#include "platform/display_watch.h"

namespace platform {

std::vector<DisplayRect> ActiveDisplays(SDL_Window*) {
  std::vector<DisplayRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) == 0) displays.push_back(DisplayRect{b.x, b.y, b.w, b.h});
  }
  return displays;
}

void WatchDisplays(std::function<void()>) {}

}  // namespace platform
