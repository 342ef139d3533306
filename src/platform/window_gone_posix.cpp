#include "platform/window_gone.h"

#include <SDL.h>

#if BB_HAVE_X11
#include <X11/Xproto.h>

#include "platform/x11_window.h"
#endif

namespace platform {

#if BB_HAVE_X11
namespace {

XID watched = 0;
bool gone = false;
XErrorHandler previous = nullptr;

// Xlib's own handler prints the error and ends the process with 1. A request about our window
// that fails because the window no longer exists means someone destroyed it: that is a close.
// From then on SDL's requests about it fail too, some naming windows that its failed queries
// left unset, so no missing window is an error any more. Another program's window that went
// away before our answer reached it (a drag source closed mid-drop) is no reason to end either.
int OnXError(Display* display, XErrorEvent* error) {
  const bool missingWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (missingWindow && watched != 0 && !gone && error->resourceid != watched) return 0;
  const bool aboutOurWindow = missingWindow && watched != 0 && (gone || error->resourceid == watched);
  if (!aboutOurWindow) return previous != nullptr ? previous(display, error) : 0;
  if (!gone) {
    gone = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  return 0;
}

}  // namespace

void CloseWhenDestroyed(SDL_Window* window) {
  Window xwindow = 0;
  if (X11Display(window, &xwindow) == nullptr) return;
  watched = xwindow;
  gone = false;
  // Chained after SDL's own handler, which stays in charge of every other error.
  XErrorHandler before = XSetErrorHandler(OnXError);
  if (before != OnXError) previous = before;
}

bool WindowDestroyed() { return gone; }
#else
void CloseWhenDestroyed(SDL_Window*) {}

bool WindowDestroyed() { return false; }
#endif

}  // namespace platform
