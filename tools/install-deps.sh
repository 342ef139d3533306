#!/usr/bin/env bash
# Installs what building, running and testing the game need, from Debian.
# Usage: tools/install-deps.sh [run|test]
set -euo pipefail
what="${1:-run}"
bare=()

packages=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev)
if [ "$what" = test ]; then
  packages+=(libgtest-dev googletest
    xvfb openbox xdotool x11-utils imagemagick python3 python3-pil python3-xlib
    sox libsox-fmt-mp3 mpg123
    sway xwayland wtype grim)
  # The GNOME desktop test: the shell alone, without what it recommends (a
  # login manager, a settings app...), and the store where it keeps a
  # program's answer to its shortcuts question.
  bare=(gnome-shell dbus-daemon dconf-gsettings-backend libglib2.0-bin python3-gi util-linux
    xdg-desktop-portal)
fi

# install [apt-get option...] -- package...: installs those not installed yet.
install() {
  local options=() missing=() p
  while [ "$1" != -- ]; do options+=("$1"); shift; done
  shift
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ "${#missing[@]}" -gt 0 ] || return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${options[@]}" "${missing[@]}" >/dev/null
}
install -- "${packages[@]}"
install --no-install-recommends -- "${bare[@]}"
