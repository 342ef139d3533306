// Where the keyboard filters are the toolkit's own, the desktop never asks
// them about keys meant for other windows. On X the game's connection holds
// the keys they swallow with passive grabs on the root window: whichever
// window has the focus, the server hands those keys to the game. The grabs
// belong to the connection, so every way the process ends gives them back.
#include "platform/desktop_keys.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#if BB_HAVE_X11
#include <X11/Xlib.h>

#include "platform/x11_grabs.h"
#include "platform/x11_keys.h"
#include "platform/x11_window.h"
#endif

namespace platform {
namespace {

#if BB_HAVE_X11

std::vector<KeyCode> heldKeys;

std::string Hold(Display* display) {
  ::Window root = DefaultRootWindow(display);
  // The keys the filters swallow, as this server's keyboard has them.
  const std::vector<X11Key> keys = KeyboardKeys(display, &FiltersSwallowKeysym);
  std::vector<KeyGrab> wanted;
  heldKeys.clear();
  for (const X11Key& k : keys) {
    wanted.push_back({k.code, AnyModifier});
    heldKeys.push_back(k.code);
  }
  // A key that another program already holds with some modifiers (a desktop
  // shortcut) cannot be held with all of them at once: hold every other combination.
  std::vector<KeyGrab> combinations;
  for (const KeyGrab& r : GrabKeys(display, root, wanted))
    for (unsigned int mods = 0; mods <= 0xFF; ++mods) combinations.push_back({r.keycode, mods});
  std::vector<std::string> shared;
  for (const KeyGrab& r : GrabKeys(display, root, combinations)) {
    std::string key = std::to_string(r.keycode);
    for (const X11Key& k : keys)
      if (k.code == r.keycode && XKeysymToString(k.sym)) key = XKeysymToString(k.sym);
    if (shared.empty() || shared.back() != key) shared.push_back(key);
  }
  XFlush(display);
  if (shared.empty()) return {};
  std::string line = "another program holds ";
  for (std::size_t i = 0; i < shared.size(); ++i) line += (i ? ", " : "") + shared[i];
  return line + "; it may still get these keys while another window has the focus";
}

#endif

}  // namespace

std::string HoldDesktopKeys(SDL_Window* window, bool hold) {
  SDL_SetWindowAlwaysOnTop(window, hold ? SDL_TRUE : SDL_FALSE);
  std::string escapes;
#if BB_HAVE_X11
  if (Display* display = X11Display(window)) {
    if (!hold) {
      for (KeyCode k : heldKeys) XUngrabKey(display, k, AnyModifier, DefaultRootWindow(display));
      heldKeys.clear();
      XFlush(display);
      return {};
    }
    escapes = Hold(display);
    // Under a Wayland desktop, X is a guest: the compositor's own shortcuts
    // never ask it, whatever the game holds.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland)
      escapes =
          "running through XWayland: the desktop's own shortcuts (Super, Alt+Tab, its "
          "key bindings) still work" +
          (escapes.empty() ? "" : "; " + escapes);
  }
#endif
  return hold ? escapes : std::string();
}

void TakeBackFocus(SDL_Window* window) {
#if BB_HAVE_X11
  ::Window xwindow = 0;
  if (Display* display = X11Display(window, &xwindow)) {
    // The keyboard first, so that not one key goes to the other window
    // however long the window manager takes to give the focus back.
    XGrabKeyboard(display, xwindow, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    XFlush(display);
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
  }
#else
  (void)window;
#endif
}

}  // namespace platform
