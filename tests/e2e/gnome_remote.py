"""Hands of the GNOME test, run as the desktop's own user (the session bus lets
no one else in): types and clicks through mutter's remote-desktop interface
and asks the shell for screenshots. One command a line on stdin, one answer a
line on stdout ("ok ..." or "error ...").

  keys SYM...     presses the keysyms (hex) in order, releases them backwards
  move DX DY      moves the pointer by DX, DY pixels (clamped at the edges)
  click           presses and releases the left button
  overview        answers "ok true" while the shell's overview shows
  shot PATH       saves a screenshot of the whole desktop as PATH (PNG)
  windows         the shell's windows as JSON: [[id, title, class, focused], ...]

At start it opens one session of its own and presses Escape with it (which
also closes the overview the shell starts in), so the seat has a keyboard
before any program connects; that session stays open until stdin ends. Each
"keys" uses a session of its own, as another remote program would.
With BB_CURSOR set, screenshots show the pointer (to see where clicks go).
"""
import json
import os
import sys

from gi.repository import Gio, GLib

RD = "org.gnome.Mutter.RemoteDesktop"
RD_SESSION = RD + ".Session"
BTN_LEFT = 0x110
ESCAPE = 0xFF1B
CURSOR = bool(os.environ.get("BB_CURSOR"))


class Remote:
    def __init__(self, address):
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        # The shell takes screenshots only for the screenshot tool's own name.
        # It lists the windows only for a desktop portal's name (no portal
        # backend runs here).
        for name in ("org.gnome.Screenshot", "org.freedesktop.impl.portal.desktop.gtk"):
            self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "RequestName", GLib.Variant("(su)", (name, 4)))
        self.keeper = self.session()
        self.press(self.keeper, [ESCAPE])

    def call(self, dest, path, iface, method, args=None):
        return self.bus.call_sync(dest, path, iface, method, args, None,
                                  Gio.DBusCallFlags.NONE, 10000, None).unpack()

    def session(self):
        path = self.call(RD, "/org/gnome/Mutter/RemoteDesktop", RD, "CreateSession")[0]
        self.call(RD, path, RD_SESSION, "Start")
        return path

    def press(self, path, syms):
        for sym in syms:
            self.call(RD, path, RD_SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, True)))
        for sym in reversed(syms):
            self.call(RD, path, RD_SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, False)))

    def keys(self, syms):
        path = self.session()
        try:
            self.press(path, syms)
        finally:
            self.call(RD, path, RD_SESSION, "Stop")

    def move(self, dx, dy):
        self.call(RD, self.keeper, RD_SESSION, "NotifyPointerMotionRelative",
                  GLib.Variant("(dd)", (dx, dy)))

    def click(self):
        for state in (True, False):
            self.call(RD, self.keeper, RD_SESSION, "NotifyPointerButton",
                      GLib.Variant("(ib)", (BTN_LEFT, state)))

    def scale(self, factor):
        """Sets the one monitor's scale, as the display settings do."""
        dc = "org.gnome.Mutter.DisplayConfig"
        serial, monitors, _, _ = self.call(dc, "/org/gnome/Mutter/DisplayConfig", dc, "GetCurrentState")
        connector, modes = monitors[0][0][0], monitors[0][1]
        mode = next(m[0] for m in modes if m[6].get("is-current"))
        self.call(dc, "/org/gnome/Mutter/DisplayConfig", dc, "ApplyMonitorsConfig",
                  GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})",
                               (serial, 1, [(0, 0, factor, 0, True, [(connector, mode, {})])], {})))

    def overview(self):
        value = self.call("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties",
                          "Get", GLib.Variant("(ss)", ("org.gnome.Shell", "OverviewActive")))[0]
        return "true" if value else "false"

    def windows(self):
        windows = self.call("org.gnome.Shell.Introspect", "/org/gnome/Shell/Introspect",
                            "org.gnome.Shell.Introspect", "GetWindows")[0]
        return json.dumps([[i, w.get("title", ""), w.get("wm-class", ""), w.get("has-focus", False)]
                           for i, w in sorted(windows.items())])

    def shot(self, path):
        done, _ = self.call("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                            "org.gnome.Shell.Screenshot", "Screenshot",
                            GLib.Variant("(bbs)", (CURSOR, False, path)))
        if not done:
            raise RuntimeError("the shell took no screenshot")


def main(address):
    remote = Remote(address)
    print("ok ready", flush=True)
    for line in sys.stdin:
        word, *args = line.split()
        try:
            if word == "keys":
                remote.keys([int(a, 16) for a in args])
                answer = ""
            elif word == "move":
                remote.move(float(args[0]), float(args[1]))
                answer = ""
            elif word == "click":
                remote.click()
                answer = ""
            elif word == "scale":
                remote.scale(float(args[0]))
                answer = ""
            elif word == "overview":
                answer = remote.overview()
            elif word == "windows":
                answer = remote.windows()
            elif word == "shot":
                remote.shot(args[0])
                answer = ""
            else:
                raise ValueError(f"unknown command {word}")
            print(f"ok {answer}".rstrip(), flush=True)
        except Exception as e:  # the test reads the reason
            print(f"error {e}".replace("\n", " "), flush=True)


if __name__ == "__main__":
    main(sys.argv[1])
