#!/usr/bin/env bash
# Installs what building, running and testing the game need, from Debian.
# Usage: tools/install-deps.sh [run|test|bench]
set -euo pipefail
what="${1:-run}"
bare=()

packages=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libwayland-dev libdbus-1-dev  # the safety check reads the compositor and GNOME's answer
  libjpeg-dev)  # a parent's camera photos decoded already shrunk
if [ "$what" = test ] || [ "$what" = bench ]; then
  packages+=(libgtest-dev googletest
    xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick python3 python3-pil python3-xlib
    xserver-xorg-core xserver-xorg-video-dummy
    sox libsox-fmt-mp3 mpg123
    sway xwayland wtype grim
    gcc libwayland-dev libwayland-bin  # small Wayland clients the tests build (tests/e2e/wayland_tools.py)
    clang libclang-rt-14-dev)  # the fuzz target: libFuzzer with ASan and UBSan
  # The GNOME desktop test: the shell alone, without what it recommends (a
  # login manager, a settings app...), the store where it keeps a program's
  # answer to its shortcuts question, and GTK for a window to type into.
  bare=(gnome-shell dbus-daemon dconf-gsettings-backend libglib2.0-bin python3-gi util-linux
    xdg-desktop-portal gir1.2-gtk-3.0)
  # wlroots' protocol files (a virtual pointer, screen copies), for which the
  # Rust bindings' source package is Debian's only carrier; nothing of Rust is built.
  bare+=(librust-wayland-protocols-dev)
fi
if [ "$what" = bench ]; then
  # bench/xprobe.c watches the screen through X DAMAGE and types through XTest;
  # bench/wlprobe.c does the same on sway and needs an XKB keymap to type with.
  packages+=(gcc libx11-dev libxtst-dev libxdamage-dev libxkbcommon-dev)
fi

. "$(dirname "$0")/packages.sh"
need_packages --with-recommends "${packages[@]}"
[ "${#bare[@]}" -eq 0 ] || need_packages "${bare[@]}"
