"""A program of the test desktop's user with a window to type into, which
starts a menu entry through GIO without a launch context: the entry's program
then gets no start-up token, as from a terminal. One command a line on stdin,
one answer a line on stdout ("ok ..." or "error ..."):

  keys            "ok N": the keys pressed in its window so far
  launch          starts the menu entry; "ok PID"

"ok ready" comes first, once the window is shown. Usage: gnome_launcher.py
MENU_ENTRY LOG (the started program's output goes to LOG).
"""
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gio, GLib, Gtk  # noqa: E402


class Launcher:
    def __init__(self, entry, log_path):
        self.entry = entry
        self.log = os.open(log_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        self.keys = 0
        self.window = Gtk.Window(title="Launcher")
        self.window.set_default_size(400, 300)
        self.window.connect("key-press-event", self.on_key)
        self.window.show_all()
        GLib.io_add_watch(GLib.IOChannel.unix_new(0), GLib.PRIORITY_DEFAULT,
                          GLib.IOCondition.IN | GLib.IOCondition.HUP, self.on_line)
        print("ok ready", flush=True)

    def on_key(self, _window, _event):
        self.keys += 1
        return True

    def launch(self):
        info = Gio.DesktopAppInfo.new(self.entry)
        if info is None:
            raise RuntimeError(f"no menu entry {self.entry}")
        pids = []
        info.launch_uris_as_manager_with_fds(
            [], None, GLib.SpawnFlags.SEARCH_PATH | GLib.SpawnFlags.DO_NOT_REAP_CHILD,
            None, None, lambda _info, pid, _data: pids.append(pid), None, -1, self.log, self.log)
        GLib.child_watch_add(GLib.PRIORITY_DEFAULT, pids[0], lambda *_: None)  # reaped when it ends
        return str(pids[0])

    def on_line(self, _channel, _condition):
        line = sys.stdin.readline()
        if not line:
            Gtk.main_quit()
            return False
        word = line.strip()
        try:
            if word == "keys":
                answer = str(self.keys)
            elif word == "launch":
                answer = self.launch()
            else:
                raise ValueError(f"unknown command {word}")
            print(f"ok {answer}", flush=True)
        except Exception as e:  # the test reads the reason
            print(f"error {e}".replace("\n", " "), flush=True)
        return True


if __name__ == "__main__":
    Launcher(sys.argv[1], sys.argv[2])
    Gtk.main()
