#pragma once
#include <string>

struct SDL_Window;

namespace platform {

// While a screen of the game shows, no other program may receive the keys the
// keyboard filters swallow, whichever window the desktop gives the focus to.
// Where the filters are not the system's own (X11), the window's connection
// holds those keys for the whole desktop and the window stays above ordinary
// windows; with hold false both are given back. Returns one plain line saying
// what still escapes on this desktop, empty when nothing does.
std::string HoldDesktopKeys(SDL_Window* window, bool hold);

// The window lost the focus while the keys are held: the keyboard follows
// the game, and the window comes back in front with the focus.
void TakeBackFocus(SDL_Window* window);

}  // namespace platform
