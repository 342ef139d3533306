"""A headless sway desktop for end-to-end tests, with XWayland, as an unprivileged user.

sway refuses to run as root, so the desktop, the game and every tool run as the
user `bbtest` (made here when missing). Keys are typed with wtype, clicks
made with a virtual pointer (wayland_tools), the screen is read with grim,
windows are found in sway's tree. Everything lives in one temporary folder
that is removed at the end.

    with SwayDesktop(config="bindsym F12 exec touch {files}/f12") as desk:
        game = desk.launch(desk.install(game_exe))
        desk.wait_for(lambda: desk.window("B"), 20, "no window")
        desk.key("F12")
        desk.screenshot()
"""
import json
import os
import pwd
import shutil
import subprocess
import tempfile
import time

from PIL import Image

import wayland_tools
from harness import stop_all

USER = "bbtest"


def ensure_user(name=USER):
    try:
        pwd.getpwnam(name)
    except KeyError:
        subprocess.run(["useradd", "-m", name], check=True)
    return pwd.getpwnam(name)


def _wait(predicate, timeout, message):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(message)


def walk(node):
    """Every node of a sway tree, floating ones included."""
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)


class SwayDesktop:
    """Headless sway with `outputs` outputs of `width`x`height`.

    `config` is added to sway's configuration; "{files}" in it stands for a
    folder the desktop's user may write (bindings touch files there).
    `outputs_config` places the outputs (e.g. "output HEADLESS-2 pos 1024 0").
    With `keyboard` a long-lived wtype keeps a keyboard on the seat from the
    start, and launch() adds a fresh one: SDL 2.26 crashes in its Wayland
    keymap code when it connects while the seat has no keyboard of its own,
    which is so after each short-lived wtype ends (sway does not fall back to
    a keyboard that is still there)."""

    def __init__(self, config="", outputs=1, width=1024, height=768, outputs_config=None,
                 xwayland=True, keyboard=True):
        self.config, self.outputs = config, outputs
        self.width, self.height = width, height
        self.outputs_config = outputs_config
        self.xwayland, self.keyboard = xwayland, keyboard
        self.procs = []
        self.user = ensure_user()

    # --- lifecycle -------------------------------------------------------
    def __enter__(self):
        self.tmp = tempfile.mkdtemp(prefix="bb-sway-")
        os.chmod(self.tmp, 0o755)
        self.runtime = os.path.join(self.tmp, "run")
        self.files = os.path.join(self.tmp, "files")
        for folder in (self.runtime, self.files):
            os.mkdir(folder, 0o700)
            os.chown(folder, self.user.pw_uid, self.user.pw_gid)
        config = os.path.join(self.tmp, "config")
        outputs = self.outputs_config or "\n".join(
            f"output HEADLESS-{n} mode {self.width}x{self.height} pos {(n - 1) * self.width} 0"
            for n in range(1, self.outputs + 1))
        with open(config, "w") as f:
            f.write(f"xwayland {'enable' if self.xwayland else 'disable'}\n{outputs}\n"
                    f"{self.config.replace('{files}', self.files)}\n")
        self.log = open(os.path.join(self.tmp, "sway.log"), "w+")
        sway = self._popen(["sway", "-c", config], env=self._base_env(
            WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman",
            WLR_HEADLESS_OUTPUTS=str(self.outputs)), stdout=self.log, stderr=subprocess.STDOUT)
        try:
            socket = _wait(lambda: self._socket(sway), 20, "sway did not start")
            self.wayland_display = socket
            self.display = None
            if self.xwayland:
                self.display = _wait(self._x_display, 20, "XWayland did not start")
            if self.keyboard:
                self.keep_keyboard()
        except Exception:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        stop_all(self.procs)
        self.log.close()
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def _socket(self, sway):
        if sway.poll() is not None:
            raise AssertionError("sway ended at start:\n" + self.sway_log())
        names = sorted(os.listdir(self.runtime))
        wayland = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
        ipc = [n for n in names if n.startswith("sway-ipc.")]
        if not wayland or not ipc:
            return None
        self.swaysock = os.path.join(self.runtime, ipc[0])
        return wayland[0]

    def _x_display(self):
        # sway hands its X display to what it starts.
        out = os.path.join(self.files, "display")
        if not os.path.exists(out):
            self.msg("exec", f"echo $DISPLAY > {out}.part && mv {out}.part {out}", check=False)
            time.sleep(0.2)
            return None
        with open(out) as f:
            value = f.read().strip()
        return value or None

    def sway_log(self):
        self.log.flush()
        with open(self.log.name) as f:
            return f.read()

    # --- running things as the desktop's user ----------------------------
    def _base_env(self, **more):
        env = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": self.user.pw_dir, "USER": USER,
               "XDG_RUNTIME_DIR": self.runtime, "LC_ALL": "C.UTF-8"}
        env.update(more)
        return env

    def env(self, **more):
        """The environment of a program started on this desktop: both displays,
        as a desktop session gives them, and no SDL_VIDEODRIVER."""
        env = self._base_env(WAYLAND_DISPLAY=self.wayland_display, SWAYSOCK=self.swaysock)
        if self.display:
            env["DISPLAY"] = self.display
        env.update(more)
        return {k: v for k, v in env.items() if v is not None}

    def _popen(self, argv, env, **kw):
        proc = subprocess.Popen(argv, env=env, user=self.user.pw_uid, group=self.user.pw_gid,
                                extra_groups=[], cwd=self.tmp, **kw)
        self.procs.append(proc)
        return proc

    def start(self, argv, env=None, **kw):
        """Starts a program on the desktop; it is ended with the desktop."""
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        return self._popen(argv, self.env(**(env or {})), **kw)

    def run(self, argv, check=True, env=None, timeout=30):
        return subprocess.run(argv, env=self.env(**(env or {})), user=self.user.pw_uid,
                              group=self.user.pw_gid, extra_groups=[], cwd=self.tmp,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              check=check, timeout=timeout)

    def install(self, program, beside=("data", "sounds")):
        """A copy of a program, with the named folders beside it, that the
        desktop's user can read (the checkout may not be); its new path."""
        target = os.path.join(self.tmp, "program")
        os.makedirs(target, exist_ok=True)
        os.chmod(target, 0o755)
        shutil.copy2(program, target)
        for name in beside:
            source = os.path.join(os.path.dirname(os.path.abspath(program)), name)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(target, name))
        return os.path.join(target, os.path.basename(program))

    def launch(self, argv, env=None, log_name="game.log"):
        """Starts a program with its output in a log (read with output())."""
        if self.keyboard:
            self.keep_keyboard()
        self.game_log = open(os.path.join(self.tmp, log_name), "w+")
        return self.start(argv if isinstance(argv, list) else [argv], env=env,
                          stdout=self.game_log, stderr=subprocess.STDOUT)

    def output(self):
        self.game_log.flush()
        with open(self.game_log.name) as f:
            return f.read()

    # --- acting ----------------------------------------------------------
    def keep_keyboard(self):
        """One virtual keyboard on the seat for as long as the desktop runs."""
        self.start(["wtype", "-s", "86400000", "--", " "])
        time.sleep(0.5)

    def wtype(self, *args):
        self.run(["wtype", *args])

    def key(self, name, mods=()):
        """Presses and releases one key (a keysym name) with modifiers held
        ("ctrl", "alt", "logo", "shift")."""
        args = []
        for m in mods:
            args += ["-M", m]
        args += ["-k", name]
        for m in reversed(mods):
            args += ["-m", m]
        self.wtype(*args)

    def type(self, text):
        self.wtype(text)

    def click(self, x, y):
        """A left click at (x, y), pixels of the screenshot, through a virtual
        pointer that stays for the click (the headless seat has none)."""
        if not getattr(self, "pointer_click", None):
            self.pointer_click = wayland_tools.build(os.path.join(wayland_tools.TOOLS, "pointer_click.c"),
                                                     ["wlr-virtual-pointer-unstable-v1"], self.tmp)
        width, height = self.screenshot().size
        self.run([self.pointer_click, str(x), str(y), str(width), str(height)])

    def msg(self, *args, check=True):
        return self.run(["swaymsg", *args], check=check)

    # --- looking ---------------------------------------------------------
    def tree(self):
        return json.loads(self.run(["swaymsg", "-r", "-t", "get_tree"]).stdout)

    def windows(self):
        """The application windows in sway's tree."""
        return [n for n in walk(self.tree()) if n.get("type") in ("con", "floating_con") and n.get("pid")]

    def window(self, name):
        for n in self.windows():
            if n.get("name") == name:
                return n
        return None

    def outputs_info(self):
        return json.loads(self.run(["swaymsg", "-r", "-t", "get_outputs"]).stdout)

    def screenshot(self, output=None):
        path = os.path.join(self.files, "shot.png")
        self.run(["grim", *(["-o", output] if output else []), path])
        img = Image.open(path)
        img.load()
        return img.convert("RGB")

    def save_screenshot(self, name, output=None):
        """Keeps a screenshot for people to look at, under BB_E2E_SHOTS if set."""
        img = self.screenshot(output)
        folder = os.environ.get("BB_E2E_SHOTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            img.save(os.path.join(folder, name))
        return img

    def wait_for(self, predicate, timeout=15, message="condition not met"):
        return _wait(predicate, timeout, message)
