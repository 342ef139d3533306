#include "platform/full_screen.h"

namespace platform {

// Windows makes a window full-screen at once: SDL's own request is used.
bool MarkFullScreenBeforeShown(SDL_Window*) { return false; }

}  // namespace platform
