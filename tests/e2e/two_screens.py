"""Two screens side by side on one X server, for the native game and for Wine.

Xorg's dummy video driver makes them: one screen 1824 pixels wide, the first
output at 1024x768 and a second output of 800x600 placed right of it with
xrandr. (Xvfb shows SDL and Wine one display only.)
"""
import os
import subprocess

PLAYED = (0, 0, 1024, 768)
OTHER = (1024, 0, 800, 600)

XORG_CONF = """
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 1824 768
  EndSubSection
EndSection
"""


class DummyScreens:
    """Mixed into a harness session: its X server has two screens."""

    def start_server(self):
        conf = os.path.join(self.tmp, "xorg.conf")
        with open(conf, "w") as f:
            f.write(XORG_CONF)
        self.start_x(["Xorg", "-config", conf, "-configdir", os.path.join(self.tmp, "xorg.conf.d"),
                      "-logfile", os.path.join(self.tmp, "xorg.log"), "-noreset", "-nolisten", "tcp"])
        for args in (["--output", "DUMMY0", "--mode", "1024x768"], ["--addmode", "DUMMY1", "800x600"],
                     ["--output", "DUMMY1", "--mode", "800x600", "--right-of", "DUMMY0"]):
            subprocess.run(["xrandr", *args], env=self.env(), check=True)
        monitors = subprocess.run(["xrandr", "--listmonitors"], env=self.env(), stdout=subprocess.PIPE,
                                  text=True, check=True).stdout
        if "Monitors: 2" not in monitors:
            raise RuntimeError(f"the dummy X server shows no second screen:\n{monitors}")
