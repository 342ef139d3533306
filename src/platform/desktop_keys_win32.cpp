#include "platform/desktop_keys.h"

namespace platform {

// The system's own low-level filter already swallows its keys for every
// program, whichever window has the focus.
std::string HoldDesktopKeys(SDL_Window*, bool) { return {}; }
void TakeBackFocus(SDL_Window*) {}

}  // namespace platform
