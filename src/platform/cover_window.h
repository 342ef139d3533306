#pragma once

struct SDL_Window;

namespace platform {

// Makes a window, before it is first shown, one that never takes the keyboard
// focus and keeps every click to itself: a plain screen over another display.
// Where the window system allows no such window it stays as it is.
void MakeCoverWindow(SDL_Window* window);

}  // namespace platform
