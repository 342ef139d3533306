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

#include "platform/x11_keys.h"
#include "platform/x11_window.h"
#endif

namespace platform {
namespace {

#if BB_HAVE_X11

// Requests whose errors are collected instead of ending the program, by serial.
std::vector<unsigned long>* failedSerials = nullptr;

int CollectError(Display*, XErrorEvent* e) {
  if (failedSerials) failedSerials->push_back(e->serial);
  return 0;
}

struct Request {
  unsigned long serial;
  KeyCode keycode;
  unsigned int modifiers;
};

// Sends the grabs and waits for the server's answer; those refused come back.
std::vector<Request> Grab(Display* display, ::Window root, std::vector<Request> requests) {
  std::vector<unsigned long> failed;
  failedSerials = &failed;
  auto previous = XSetErrorHandler(&CollectError);
  for (Request& r : requests) {
    r.serial = NextRequest(display);
    XGrabKey(display, r.keycode, r.modifiers, root, True, GrabModeAsync, GrabModeAsync);
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  failedSerials = nullptr;
  std::vector<Request> refused;
  for (const Request& r : requests)
    for (unsigned long s : failed)
      if (s == r.serial) refused.push_back(r);
  return refused;
}

std::vector<KeyCode> heldKeys;

// The keys the filters swallow, as this server's keyboard has them.
struct Key {
  KeyCode code;
  KeySym sym;
};

std::vector<Key> SwallowedKeys(Display* display) {
  int first = 0, last = 0, perCode = 0;
  XDisplayKeycodes(display, &first, &last);
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
  std::vector<Key> keys;
  if (map == nullptr) return keys;
  for (int code = first; code <= last; ++code) {
    // The key's own symbol is its first one (a few keys live at a later level only).
    KeySym sym = NoSymbol;
    for (int i = 0; i < perCode && sym == NoSymbol; ++i) sym = map[(code - first) * perCode + i];
    if (sym != NoSymbol && FiltersSwallowKeysym(sym)) keys.push_back({static_cast<KeyCode>(code), sym});
  }
  XFree(map);
  return keys;
}

std::string Hold(Display* display) {
  ::Window root = DefaultRootWindow(display);
  const std::vector<Key> keys = SwallowedKeys(display);
  std::vector<Request> wanted;
  heldKeys.clear();
  for (const Key& k : keys) {
    wanted.push_back({0, k.code, AnyModifier});
    heldKeys.push_back(k.code);
  }
  // A key that another program already holds with some modifiers (a desktop
  // shortcut) cannot be held with all of them at once: hold every other combination.
  std::vector<Request> combinations;
  for (const Request& r : Grab(display, root, wanted))
    for (unsigned int mods = 0; mods <= 0xFF; ++mods) combinations.push_back({0, r.keycode, mods});
  std::vector<std::string> shared;
  for (const Request& r : Grab(display, root, combinations)) {
    std::string key = std::to_string(r.keycode);
    for (const Key& k : keys)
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
