#include "platform/window_gone.h"

namespace platform {

// Windows lets no other process destroy the game's window; closing it is a WM_CLOSE, which SDL
// already turns into SDL_QUIT.
void CloseWhenDestroyed(SDL_Window*) {}

bool WindowDestroyed() { return false; }

}  // namespace platform
