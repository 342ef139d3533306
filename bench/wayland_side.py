"""The Wayland side of bench.py: the game and the floor program as native
Wayland windows on headless sway (1024x768 of its units, at scale 1 unless
--wayland-scale says otherwise), watched through the
compositor's screen copies and typed at through a virtual keyboard
(bench/wlprobe.c). sway runs as the user bbtest, so this needs root.
"""
import os
import subprocess
import time

import wayland_tools
from sway_desktop import SwayDesktop

from bench import (AREA, BRITISH_FLAG, CHOOSER_PIXELS, FLOOR_PICTURES, MUTE, banner_point, cpu_percent_during,
                   key_sequence, picture_point, vm_hwm_mib)

HERE = os.path.dirname(os.path.abspath(__file__))


def build_probe(tools):
    return wayland_tools.build(os.path.join(HERE, "wlprobe.c"),
                               ["wlr-screencopy-unstable-v1", "virtual-keyboard-unstable-v1"], tools,
                               libs=("wayland-client", "xkbcommon"))


def desktop(scale):
    w, h = 1024 * scale, 768 * scale
    return SwayDesktop(width=w, height=h, outputs_config=f"output HEADLESS-1 resolution {w}x{h} scale {scale}")


def scaled(points, scale):
    """Probe points ("x,y,r,g,b") of the 1024x768 layout at the output's pixels."""
    out = []
    for p in points:
        x, y, *rgb = p.split(",")
        out.append(",".join([str(int(x) * scale), str(int(y) * scale), *rgb]))
    return out


class WlProbe:
    def __init__(self, exe, desk, scale):
        self.exe, self.desk, self.scale = desk.install(exe, beside=()), desk, scale

    def run(self, *args, timeout=600):
        return self.desk.run([self.exe, *map(str, args)], timeout=timeout).stdout.splitlines()

    def wait_pixels(self, timeout_ms, pixels):
        word, t = self.run("wait-pixels", timeout_ms, *scaled(pixels, self.scale),
                           timeout=timeout_ms / 1000 + 30)[0].split()
        return int(t) / 1e6 if word == "ready" else None

    def keys(self, interval_ms, keys):
        results = []
        area = ",".join(str(v * self.scale) for v in AREA)
        for line in self.run("keys", interval_ms, area, *keys):
            _, key, *fields = line.split()
            results.append({"key": key, **{k: int(v) for k, v in (f.split("=") for f in fields)}})
        return results


def launch(desk, argv, env):
    t0 = time.monotonic()
    return desk.launch(argv, env={"SDL_AUDIODRIVER": "dummy", **env}), t0


def measure_floor(args, probe_exe):
    pics = [os.path.join(args.pictures, f"{n}.jpg") for n in FLOOR_PICTURES]
    fig = {}
    with desktop(args.wayland_scale) as desk:
        probe = WlProbe(probe_exe, desk, args.wayland_scale)
        floor = desk.install(os.path.join(args.tools, "floor"), beside=())
        shown = [desk.install(p, beside=()) for p in pics]
        # SDL 2 alone picks X when both displays are offered; the game asks for
        # Wayland itself. A Wayland window has no frame in memory to draw into:
        # the floor's software renderer hands its frame over as a texture, as
        # the game's does (the environment overrides the floor's own hint).
        proc, t0 = launch(desk, [floor, *shown], {"SDL_VIDEODRIVER": "wayland", "SDL_FRAMEBUFFER_ACCELERATION": "1"})
        ready = probe.wait_pixels(30000, [picture_point(pics[0])])
        fig["first_frame"] = (ready - t0) * 1000 if ready else None
        time.sleep(1.0)
        fig["idle_cpu"] = cpu_percent_during(proc.pid, args.idle_seconds)
        fig["keys"] = probe.keys(args.interval, key_sequence(args.keys))
        fig["hwm"] = vm_hwm_mib(proc.pid)
    return fig


def measure_game(args, probe_exe):
    fig = {}
    scale = args.wayland_scale
    with desktop(scale) as desk:
        probe = WlProbe(probe_exe, desk, scale)
        proc, t0 = launch(desk, [desk.install(args.game)], {})
        first = probe.wait_pixels(60000, [banner_point(args.pictures)])
        fig["first_frame"] = (first - t0) * 1000 if first else None
        ready = probe.wait_pixels(60000, CHOOSER_PIXELS)
        fig["launch"] = (ready - t0) * 1000 if ready else None
        desk.click(BRITISH_FLAG[0] * scale, BRITISH_FLAG[1] * scale)
        time.sleep(2.0)
        fig["idle_cpu_music"] = cpu_percent_during(proc.pid, args.idle_seconds)
        desk.click(MUTE[0] * scale, MUTE[1] * scale)
        time.sleep(1.0)
        fig["idle_cpu"] = cpu_percent_during(proc.pid, args.idle_seconds)
        fig["keys"] = probe.keys(args.interval, key_sequence(args.keys))
        fig["hwm"] = vm_hwm_mib(proc.pid)
    return fig


def measure(args):
    """{"game": ..., "floor": ...} on Wayland, or None where sway cannot run here."""
    if os.geteuid() != 0:
        print("Wayland side skipped: sway runs as the user bbtest, which needs root")
        return None
    try:
        probe = build_probe(args.tools)
    except (subprocess.CalledProcessError, FileNotFoundError) as e:
        print(f"Wayland side skipped: wlprobe cannot be built ({e})")
        return None
    return {"floor": measure_floor(args, probe), "game": measure_game(args, probe), "scale": args.wayland_scale}
