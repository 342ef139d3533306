"""A second X client standing in for the desktop: it holds passive grabs on
the keys named on its command line, as a desktop does for its shortcuts, and
prints the name of every one it receives, one a line. "ready" comes first."""
import sys

from Xlib import X, XK, display


def main(names):
    d = display.Display()
    root = d.screen().root
    by_keycode = {}
    failures = []
    for name in names:
        keycode = d.keysym_to_keycode(XK.string_to_keysym(name))
        if not keycode:
            sys.exit(f"no key for {name}")
        by_keycode[keycode] = name
        # Also with NumLock and CapsLock on, which the desktop does not care about.
        for mods in (0, X.Mod2Mask, X.LockMask, X.Mod2Mask | X.LockMask):
            root.grab_key(keycode, mods, False, X.GrabModeAsync, X.GrabModeAsync,
                          onerror=lambda err, *_: failures.append(err))
    d.sync()
    if failures:
        sys.exit(f"cannot grab: {failures[0]}")
    print("ready", flush=True)
    while True:
        event = d.next_event()
        if event.type == X.KeyPress and event.detail in by_keycode:
            print(by_keycode[event.detail], flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
