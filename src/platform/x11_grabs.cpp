// Passive key grabs on the root window: how the game holds keys for the whole
// desktop, and how it finds keys that another program holds already.
#include "platform/x11_grabs.h"

namespace platform {
namespace {

// Requests whose errors are collected instead of ending the program, by serial.
std::vector<unsigned long>* failedSerials = nullptr;

int CollectError(Display*, XErrorEvent* e) {
  if (failedSerials) failedSerials->push_back(e->serial);
  return 0;
}

// Every keysym the server's keyboard gives any key at any level, key by key.
std::vector<KeySym> KeyboardKeysyms(Display* display) {
  int first = 0, last = 0, perCode = 0;
  XDisplayKeycodes(display, &first, &last);
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
  if (map == nullptr) return {};
  std::vector<KeySym> syms(map, map + (last - first + 1) * perCode);
  XFree(map);
  return syms;
}

}  // namespace

std::vector<X11Key> KeyboardKeys(Display* display, const std::function<bool(unsigned long keysym)>& wanted) {
  int first = 0, last = 0;
  XDisplayKeycodes(display, &first, &last);
  const std::vector<KeySym> map = KeyboardKeysyms(display);
  const std::size_t perCode = map.size() / static_cast<std::size_t>(last - first + 1);
  std::vector<X11Key> keys;
  for (int code = first; code <= last && perCode > 0; ++code) {
    // The key's own symbol is its first one (a few keys live at a later level only).
    KeySym sym = NoSymbol;
    for (std::size_t i = 0; i < perCode && sym == NoSymbol; ++i) sym = map[(code - first) * perCode + i];
    if (sym != NoSymbol && wanted(sym)) keys.push_back({static_cast<KeyCode>(code), sym});
  }
  return keys;
}

std::vector<KeyGrab> GrabKeys(Display* display, ::Window root, const std::vector<KeyGrab>& grabs) {
  std::vector<unsigned long> failed;
  std::vector<unsigned long> serials;
  failedSerials = &failed;
  auto previous = XSetErrorHandler(&CollectError);
  for (const KeyGrab& g : grabs) {
    serials.push_back(NextRequest(display));
    XGrabKey(display, g.keycode, g.modifiers, root, True, GrabModeAsync, GrabModeAsync);
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  failedSerials = nullptr;
  std::vector<KeyGrab> refused;
  for (std::size_t i = 0; i < grabs.size(); ++i)
    for (unsigned long s : failed)
      if (s == serials[i]) refused.push_back(grabs[i]);
  return refused;
}

}  // namespace platform
