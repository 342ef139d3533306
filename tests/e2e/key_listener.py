"""A second X client standing in for the desktop or another program.

    key_listener.py [--window | --probe] KEYSYM...

It holds passive grabs on the keys named on its command line, as a desktop
does for its shortcuts, and prints the name of every key it receives, one a
line. With --window it also opens an ordinary window of its own (which the
window manager focuses, as it does a notification or a chat window) and
prints every key that window receives, and "focus" whenever it gets the focus.
"ready" comes first. With --probe it only tries to hold the keys with Shift
(a combination no other listener here holds), prints "ready" or "refused" and ends.
"""
import sys

from Xlib import X, XK, display

NAMES = {v: k[3:] for k, v in vars(XK).items() if k.startswith("XK_")}


def main(args):
    window_wanted = "--window" in args
    probe = "--probe" in args
    names = [a for a in args if a not in ("--window", "--probe")]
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
        for mods in (X.ShiftMask,) if probe else (0, X.Mod2Mask, X.LockMask, X.Mod2Mask | X.LockMask):
            root.grab_key(keycode, mods, False, X.GrabModeAsync, X.GrabModeAsync,
                          onerror=lambda err, *_: failures.append(err))
    if window_wanted:
        screen = d.screen()
        window = root.create_window(100, 100, 300, 200, 0, screen.root_depth,
                                    background_pixel=screen.black_pixel,
                                    event_mask=X.KeyPressMask | X.FocusChangeMask | X.StructureNotifyMask)
        window.set_wm_name("second program")
        window.set_wm_class("listener", "Listener")
        window.map()
    d.sync()
    if probe:
        print("refused" if failures else "ready", flush=True)
        return
    if failures:
        sys.exit(f"cannot grab: {failures[0]}")
    print("ready", flush=True)
    while True:
        event = d.next_event()
        if event.type == X.KeyPress:
            name = by_keycode.get(event.detail)
            if name is None:
                sym = d.keycode_to_keysym(event.detail, 0)
                name = NAMES.get(sym, str(sym))
            print(name, flush=True)
        elif event.type == X.FocusIn and event.detail != X.NotifyPointer:
            print("focus", flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
