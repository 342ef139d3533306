"""A headless GNOME desktop (gnome-shell on Wayland, with XWayland) for
end-to-end tests, and the game started in it the way GNOME starts programs.

gnome-shell refuses to run as root, so the desktop runs as the unprivileged
user bbtest, with a throw-away home and runtime folder of its own. A machine
without logind (a container, CI) gets a mount namespace where /run/systemd is
empty, so the shell does not look for a login session, and a private bus
stands in for the system bus. Everything runs in a PID namespace too: ending
the namespace's first process ends the desktop and all it started.

The test types and clicks through mutter's remote-desktop interface
(gnome_remote.py, as bbtest) and reads the desktop's workspace through
XWayland's root window: each test shortcut is bound to a workspace switch.
"""
import contextlib
import glob
import json
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from PIL import Image

import harness
from sway_desktop import USER, ensure_user

WIDTH, HEIGHT = 1024, 768
HERE = os.path.dirname(os.path.abspath(__file__))
MENU_ENTRY = "org.bimbleboo.Bimbleboo.desktop"
SETTLE = 1.0  # seconds a shortcut gets to act before it counts as held

# The shortcuts the test binds: what is pressed (X keysyms, in order) and the
# workspace (0-based) the shortcut switches to. Between them they use every
# listed key a desktop binds: F12, Menu, both Super keys and both Ctrl keys.
SHORTCUTS = [
    ("F12", "F12", ["F12"], 1),
    ("Menu", "Menu", ["Menu"], 2),
    ("Super+Return", "<Super>Return", ["Super_L", "Return"], 3),
    ("Super_R+d", "<Super>d", ["Super_R", "d"], 4),
    ("Ctrl+Alt+t", "<Control><Alt>t", ["Control_L", "Alt_L", "t"], 5),
    ("Ctrl_R+F1", "<Control>F1", ["Control_R", "F1"], 6),
]
KEYSYMS = {"F12": 0xFFC9, "Menu": 0xFF67, "Super_L": 0xFFEB, "Super_R": 0xFFEC, "Return": 0xFF0D,
           "Control_L": 0xFFE3, "Control_R": 0xFFE4, "Alt_L": 0xFFE9, "F1": 0xFFBE, "Escape": 0xFF1B}


def keysym(name):
    """An X keysym by name; a letter or digit is its own code."""
    return KEYSYMS[name] if len(name) > 1 else ord(name)


# gnome-shell 43 starts ibus-daemon itself where no systemd user manager does
# (here) and runs a JavaScript function in the forked child before exec. Now and
# then, three starts in 234 here, that child deadlocks on a lock another
# thread held at the fork, and the shell waits on it for ever: XWayland never
# answers. Later shells run only C there. Such a start is tried again.
START_TRIES = 3


class ShellStuck(Exception):
    """gnome-shell hung at its start on a child it forked."""


def as_user(argv):
    # setpriv replaces itself with the program: the process we hold is the program.
    return ["setpriv", f"--reuid={USER}", f"--regid={USER}", "--init-groups", "--reset-env", *argv]


class Desktop:
    """gnome-shell, its buses, XWayland and the remote hands; all ended on exit."""

    def __init__(self, game=None, scale=1, monitors=1, log_focus=False):
        """`scale`: the monitor's, over WIDTH x HEIGHT of the desktop's units;
        `monitors` of that size side by side; `log_focus`: mutter writes to the
        shell's log which window it gives the focus and why (activated())."""
        self.game = game or harness.game_binary()
        self.monitors = monitors
        self.log_focus = log_focus
        self.scale = scale
        self.width, self.height = WIDTH * scale, HEIGHT * scale
        self.tpp = harness.TWIPS_PER_PIXEL / scale
        self._forget()

    def _forget(self):
        """Back to no desktop: what the last start made is gone."""
        for name in ("shell", "remote", "x_numbers", "log", "game_log", "tmp"):
            self.__dict__.pop(name, None)
        self.procs = []
        self.game_proc = None
        self.starting = False

    # --- lifecycle -------------------------------------------------------
    def __enter__(self):
        for attempt in range(1, START_TRIES + 1):
            try:
                self.starting = True
                self._start()
                self.starting = False
                return self
            except ShellStuck as e:
                self.__exit__(None, None, None)
                self._forget()
                if attempt == START_TRIES:
                    raise AssertionError(f"gnome-shell hung at each of {START_TRIES} starts: {e}") from None
                print(f"gnome-shell hung at its start ({e}); starting it again", file=sys.stderr, flush=True)
            except BaseException:
                self.__exit__(None, None, None)
                raise
        return self

    def _start(self):
        user = ensure_user()
        self.tmp = tempfile.mkdtemp(prefix="bb-gnome-")
        os.chmod(self.tmp, 0o755)
        self.home = os.path.join(self.tmp, "home")
        self.runtime = os.path.join(self.tmp, "run")
        for folder, mode in ((self.home, 0o755), (self.runtime, 0o700)):
            os.mkdir(folder, mode)
            os.chown(folder, user.pw_uid, user.pw_gid)
        # The game runs from a copy the desktop's user can read, as installed.
        self.game_dir = os.path.join(self.tmp, "game")
        os.mkdir(self.game_dir)
        built = os.path.dirname(self.game)
        shutil.copy2(self.game, self.game_dir)
        for folder in ("data", "sounds"):
            if os.path.isdir(os.path.join(built, folder)):
                shutil.copytree(os.path.join(built, folder), os.path.join(self.game_dir, folder))
        subprocess.run(["chmod", "-R", "a+rX", self.game_dir], check=True)
        self._install_menu_entry(user)
        self.remote_script = os.path.join(self.tmp, "gnome_remote.py")
        shutil.copy2(os.path.join(HERE, "gnome_remote.py"), self.remote_script)
        os.chmod(self.remote_script, 0o644)

        bus_file = os.path.join(self.runtime, "session-bus")
        inner = ("dbus-daemon --session --fork --print-address=3 3>\"$XDG_RUNTIME_DIR/system-bus\" && "
                 "export DBUS_SYSTEM_BUS_ADDRESS=\"$(cat \"$XDG_RUNTIME_DIR/system-bus\")\" && "
                 f"echo \"$DBUS_SESSION_BUS_ADDRESS\" > {bus_file}.part && mv {bus_file}.part {bus_file} && "
                 "exec gnome-shell --headless --wayland" +
                 f" --virtual-monitor {self.width}x{self.height}" * self.monitors)
        debug = ["MUTTER_VERBOSE=1", "MUTTER_DEBUG=focus"] if self.log_focus else []
        shell = as_user(["env", f"HOME={self.home}", f"XDG_RUNTIME_DIR={self.runtime}", f"USER={USER}",
                         "PATH=/usr/bin:/bin", "LANG=C.UTF-8", "XDG_SESSION_TYPE=wayland",
                         "XDG_CURRENT_DESKTOP=GNOME", *debug, "dbus-run-session", "--", "sh", "-c", inner])
        # No logind here: an empty /run/systemd tells the shell so. mutter wants
        # /tmp/.X11-unix writable by all; a fresh one keeps other servers' out.
        # The namespace's first process stays root and waits: the kernel kills
        # it, and with it the whole desktop, when unshare ends. Its own /proc
        # lets a program the shell starts find itself by its pid there (SDL
        # names its windows after /proc/PID/exe).
        setup = ("[ -d /run/systemd ] && mount -t tmpfs tmpfs /run/systemd; "
                 "{ [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix; } && "
                 "mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix || exit 1; "
                 '"$@" & wait $!')
        self.log = open(os.path.join(self.tmp, "shell.log"), "w+")
        self.shell = subprocess.Popen(
            ["unshare", "--mount", "--propagation", "private", "--pid", "--fork", "--mount-proc", "--kill-child",
             "sh", "-c", setup, "sh", *shell],
            stdout=self.log, stderr=subprocess.STDOUT)
        self.procs.append(self.shell)

        displays = r"Using public X11 display :(\d+), \(using :(\d+)"
        self._wait(lambda: self._shell_log_has(displays), 60, "gnome-shell did not start XWayland")
        self.x_numbers = self._shell_log_has(displays).groups()
        self.display = ":" + self.x_numbers[0]
        self.wayland = self._shell_log_has(r"Using Wayland display name '([^']+)'").group(1)
        cookie = os.path.join(self.runtime, ".mutter-Xwaylandauth.*")
        self._wait(lambda: os.path.exists(bus_file) and glob.glob(cookie), 30, "no session bus or XWayland cookie")
        with open(bus_file) as f:
            self.bus = f.read().strip()
        self.xauthority = glob.glob(cookie)[0]

        # Fixed workspaces to switch between, one for each test shortcut.
        self.gsettings("org.gnome.mutter", "dynamic-workspaces", "false")
        self.gsettings("org.gnome.desktop.wm.preferences", "num-workspaces", "8")
        for _, accel, _, workspace in SHORTCUTS:
            self.gsettings("org.gnome.desktop.wm.keybindings", f"switch-to-workspace-{workspace + 1}", f"['{accel}']")
        self._wait(lambda: self._root_property("_NET_NUMBER_OF_DESKTOPS") == 8, 20,
                   "the workspaces were not set up")

        self._wait(self._start_remote, 30, "mutter's remote desktop did not answer")
        if self.scale != 1:
            self.command(f"scale {self.scale}")
        # The shell starts in its overview; the remote hands' first key (Escape) closes it.
        self._wait(lambda: self.command("overview") == "false" or self.keys("Escape"), 10,
                   "the overview did not close")

    def _install_menu_entry(self, user):
        """The package's menu entry, for the copy of the game, in the user's
        own menu: the shell knows the game by it (and keeps its answer)."""
        with open(os.path.join(harness.REPO, "tools", "linux", MENU_ENTRY)) as f:
            entry = f.read()
        program = os.path.join(self.game_dir, os.path.basename(self.game))
        entry = re.sub(r"(?m)^Exec=.*$", f"Exec={program}", entry)
        folder = self.home
        for part in (".local", "share", "applications"):
            folder = os.path.join(folder, part)
            os.mkdir(folder)
            os.chown(folder, user.pw_uid, user.pw_gid)
        with open(os.path.join(folder, MENU_ENTRY), "w") as f:
            f.write(entry)

    def _start_remote(self):
        env = ["env", f"XDG_RUNTIME_DIR={self.runtime}", "PATH=/usr/bin:/bin",
               f"BB_CURSOR={os.environ.get('BB_CURSOR', '')}"]
        proc = subprocess.Popen(as_user(env + ["python3", self.remote_script, self.bus]),
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True)
        if proc.stdout.readline().strip() == "ok ready":
            self.remote = proc
            self.procs.append(proc)
            return True
        proc.kill()
        proc.wait()
        time.sleep(0.5)
        return False

    def __exit__(self, *exc):
        shell = getattr(self, "shell", None)
        harness.stop_all([p for p in self.procs if p is not shell])
        if shell:
            with contextlib.suppress(Exception):
                self._end_namespace()
            harness.stop_all([shell])
        # Killed, XWayland leaves its lock files in the shared /tmp.
        user = pwd.getpwnam(USER)
        for n in getattr(self, "x_numbers", ()):
            lock = f"/tmp/.X{n}-lock"
            with contextlib.suppress(OSError):
                if os.stat(lock).st_uid == user.pw_uid:
                    os.remove(lock)
        for f in (getattr(self, "log", None), getattr(self, "game_log", None)):
            if f:
                f.close()
        if getattr(self, "remote", None):
            for pipe in (self.remote.stdin, self.remote.stdout):
                with contextlib.suppress(Exception):
                    pipe.close()
        if getattr(self, "tmp", None):
            shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def _end_namespace(self):
        """Kills the namespace's first process, which ends every process in it."""
        with open(f"/proc/{self.shell.pid}/task/{self.shell.pid}/children") as f:
            for pid in f.read().split():
                os.kill(int(pid), signal.SIGKILL)
        self.shell.wait(timeout=10)

    def _shell_log_has(self, pattern):
        if self.shell.poll() is not None:
            raise AssertionError("gnome-shell ended:\n" + self.shell_output()[-3000:])
        self.log.flush()
        with open(self.log.name) as f:
            return re.search(pattern, f.read())

    def shell_output(self):
        self.log.flush()
        with open(self.log.name) as f:
            return f.read()

    _wait = staticmethod(harness.Session._wait)
    wait_for = harness.Session.wait_for

    # --- the desktop's user's programs -----------------------------------
    def user_env(self, **more):
        e = {"HOME": self.home, "USER": USER, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8",
             "XDG_RUNTIME_DIR": self.runtime, "DBUS_SESSION_BUS_ADDRESS": self.bus,
             "DISPLAY": self.display, "XAUTHORITY": self.xauthority, "WAYLAND_DISPLAY": self.wayland,
             "XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "GNOME"}
        e.update(more)
        return ["env", *(f"{k}={v}" for k, v in e.items())]

    def run(self, *argv):
        # A command that hangs fails its test at once instead of holding the run;
        # at the start every command answers within a second or the shell is stuck.
        try:
            return subprocess.run(as_user(self.user_env() + list(argv)), stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True, timeout=20 if self.starting else 120)
        except subprocess.TimeoutExpired:
            stuck = self._stuck_child()
            if stuck:
                raise ShellStuck(f"its child {stuck} never ran its program; {argv[0]} got no answer") from None
            raise

    def _stuck_child(self):
        """A child gnome-shell forked and that still has not run its program
        a second later: the shell then waits on it for ever (see ShellStuck)."""
        def forked_shells():
            tree = harness.process_tree(self.shell.pid)
            return {pid for pid, (comm, parent) in tree.items()
                    if comm == "gnome-shell" and tree.get(parent, ("",))[0] == "gnome-shell"}
        first = forked_shells()
        time.sleep(1)
        return min(first & forked_shells(), default=None)

    def gsettings(self, schema, key, value):
        r = self.run("gsettings", "set", schema, key, value)
        if r.returncode:
            raise AssertionError(f"gsettings {schema} {key}: {r.stderr}")

    def _root_property(self, name):
        out = self.run("xprop", "-root", name).stdout
        m = re.search(r"= (\d+)", out)
        return int(m.group(1)) if m else None

    def workspace(self):
        """The active workspace, 0-based (the shell starts on the first)."""
        return self._root_property("_NET_CURRENT_DESKTOP") or 0

    def go_to_workspace(self, n):
        self.run("xdotool", "set_desktop", str(n))
        self.wait_for(lambda: self.workspace() == n, 5, f"workspace {n} did not come back")

    def x_window_titled(self, title):
        """Whether an X window of that title exists (an XWayland client)."""
        return f'"{title}"' in self.run("xwininfo", "-root", "-tree").stdout

    # --- the remote hands ------------------------------------------------
    def command(self, line):
        self.remote.stdin.write(line + "\n")
        self.remote.stdin.flush()
        answer = self.remote.stdout.readline().strip()
        if not answer.startswith("ok"):
            raise AssertionError(f"remote {line}: {answer or 'no answer'}")
        return answer[3:]

    def keys(self, *names):
        self.command("keys " + " ".join(f"{keysym(n):x}" for n in names))

    def click(self, x=None, y=None):
        if x is not None:
            # Relative motion only (no screen-cast stream): into the corner, then
            # there, in short steps (a window that confines the pointer turns
            # one long move into something else).
            for _ in range(WIDTH // 50 + 1):
                self.command("move -60 -60")
            while x or y:
                dx, dy = min(x, 50), min(y, 50)
                self.command(f"move {dx} {dy}")
                x, y = x - dx, y - dy
            time.sleep(0.05)
        self.command("click")

    def overview(self):
        return self.command("overview") == "true"

    def windows(self):
        """The shell's windows: (id, title, class, whether it has the focus).
        Only those of programs the shell counts as running: a window of one
        whose start-up the shell still waits on is missing."""
        return [tuple(w) for w in json.loads(self.command("windows"))]

    def focused(self):
        """The title of the window with the focus ("" for an untitled one), or None."""
        return next((title for _, title, _, focus in self.windows() if focus), None)

    def screenshot(self, path=None):
        target = path or os.path.join(self.runtime, "shot.png")
        self.command(f"shot {target}")
        img = Image.open(target)
        img.load()
        return img.convert("RGB")

    def save_screenshot(self, name):
        """Keeps a screenshot for people to look at, under BB_E2E_SHOTS if set."""
        img = self.screenshot()
        folder = os.environ.get("BB_E2E_SHOTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            img.save(os.path.join(folder, name))
        return img

    # --- shortcuts -------------------------------------------------------
    def fired_shortcuts(self, names=None):
        """Presses each test shortcut (or those named) and a lone Super tap
        (the shell's overview); returns the names of those the desktop acted
        on. Puts the desktop back after each one that fired."""
        fired = []
        for name, _, keys, workspace in SHORTCUTS:
            if names is not None and name not in names:
                continue
            self.keys(*keys)
            now = self._settled(lambda: self.workspace() != 0, self.workspace)
            if now == workspace:
                fired.append(name)
                self.go_to_workspace(0)
            elif now != 0:
                raise AssertionError(f"{name} switched to workspace {now}, not {workspace}")
        if names is None or "Super" in names:
            self.keys("Super_L")
            if self._settled(self.overview, self.overview):
                fired.append("Super")
                self.keys("Escape")
                self.wait_for(lambda: not self.overview(), 5, "the overview did not close")
        return fired

    @staticmethod
    def _settled(changed, read, within=SETTLE):
        """What read() says once changed() holds, or after `within` seconds:
        the shell handles input on a thread of its own, a little later."""
        end = time.monotonic() + within
        while time.monotonic() < end and not changed():
            time.sleep(0.1)
        return read()

    # --- the game --------------------------------------------------------
    def launch(self, **env):
        """Starts the game as GNOME starts a program: DISPLAY and
        WAYLAND_DISPLAY both set, no SDL_VIDEODRIVER."""
        if getattr(self, "game_log", None):
            self.game_log.close()
        self.game_log = open(os.path.join(self.tmp, "game.log"), "w+")
        program = os.path.join(self.game_dir, os.path.basename(self.game))
        self.game_proc = subprocess.Popen(as_user(self.user_env(SDL_AUDIODRIVER="dummy", **env) + [program]),
                                          stdout=self.game_log, stderr=subprocess.STDOUT)
        self.procs.append(self.game_proc)
        return self.game_proc

    def game_pids(self):
        """The running copies of the game, however they were started."""
        program = os.path.join(self.game_dir, os.path.basename(self.game))
        pids = []
        for exe in glob.glob("/proc/[0-9]*/exe"):
            with contextlib.suppress(OSError):
                if os.readlink(exe) == program:
                    pids.append(int(exe.split("/")[2]))
        return pids

    def start_from_menu(self, name):
        """Starts the game as a user does from GNOME's menu: the overview
        (Super), its name typed into the search, Enter; the shell starts the
        menu entry's program with its launch context. Returns the pid."""
        self.keys("Super_L")
        self.wait_for(self.overview, 5, "the overview did not open")
        for letter in name:
            self.keys(letter)
        # Enter does nothing until the search has found the entry.
        for _ in range(5):
            time.sleep(0.5)
            self.keys("Return")
            with contextlib.suppress(AssertionError):
                self.wait_for(self.game_pids, 2)
                return self.game_pids()[0]
        raise AssertionError(f"searching the overview for {name} started nothing")

    def log_mark(self):
        """Where the shell's log is now, for activated()."""
        return len(self.shell_output())

    # mutter's log names windows its own way (W1, W2...), not as the shell's
    # window list does: a window's name there is the one last given the focus
    # while the list shows it with the focus.
    def activated(self, since=0):
        """mutter's names of the windows it activated since the mark, as a
        start-up token does; needs log_focus."""
        return re.findall(r"_NET_ACTIVE_WINDOW message sent for (W\d+) ", self.shell_output()[since:])

    def focus_given(self, since=0):
        """mutter's names of the windows it gave the focus since the mark, in
        order; needs log_focus."""
        return re.findall(r"\* Focus --> (W\d+)", self.shell_output()[since:])

    def running(self):
        return self.game_proc is not None and self.game_proc.poll() is None

    def game_output(self):
        self.game_log.flush()
        with open(self.game_log.name) as f:
            return f.read()


def shows_question(shot):
    """Whether the shell's question ("Allow inhibiting shortcuts") shows: its
    dark grey box in the middle, over the dimmed game, at the monitor's scale."""
    s = shot.width // WIDTH
    cx, cy = shot.width // 2, shot.height // 2
    corners = [(cx - 220 * s, cy - 80 * s), (cx + 220 * s, cy - 80 * s),
               (cx - 220 * s, cy + 40 * s), (cx + 220 * s, cy + 40 * s)]
    box = all(harness.close(shot.getpixel(p), (48, 48, 48), 6) for p in corners)
    above = list(shot.crop((cx - 200 * s, 60 * s, cx + 200 * s, 200 * s)).convert("L").getdata())
    return box and sum(above) / len(above) > 80
