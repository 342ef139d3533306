#!/usr/bin/env bash
# Installs what building, running and testing the game need, from Debian.
# Usage: tools/install-deps.sh [run|test]
set -euo pipefail
what="${1:-run}"

packages=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev)
if [ "$what" = test ]; then
  packages+=(libgtest-dev googletest
    xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick python3 python3-pil python3-xlib
    xserver-xorg-core xserver-xorg-video-dummy
    sox libsox-fmt-mp3 mpg123
    sway xwayland wtype grim
    clang libclang-rt-14-dev)  # the fuzz target: libFuzzer with ASan and UBSan
fi

. "$(dirname "$0")/packages.sh"
need_packages --with-recommends "${packages[@]}"
