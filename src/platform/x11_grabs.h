#pragma once
// Only where the game is built with X support (BB_HAVE_X11).
#include <X11/Xlib.h>

#include <functional>
#include <vector>

namespace platform {

// A key of the server's keyboard and its own (first) keysym.
struct X11Key {
  KeyCode code;
  KeySym sym;
};

// The keys of the server's keyboard whose own keysym `wanted` accepts.
std::vector<X11Key> KeyboardKeys(Display* display, const std::function<bool(unsigned long keysym)>& wanted);

// One passive grab of a key with a modifier combination (AnyModifier: all of them).
struct KeyGrab {
  KeyCode keycode;
  unsigned int modifiers;
};

// Asks for the grabs on `root` and waits for the server's answer; returns those
// refused, because another client already holds the key with those modifiers.
std::vector<KeyGrab> GrabKeys(Display* display, ::Window root, const std::vector<KeyGrab>& grabs);

}  // namespace platform
