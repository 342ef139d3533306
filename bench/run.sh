#!/bin/sh
# Measures start-up, idle and the speed of a key press in the real game under
# Xvfb and then on headless sway (native Wayland; needs root, skip with
# --no-wayland), beside a minimal SDL2 program, and prints the figures next
# to their targets; asserts nothing.
#
#   bench/run.sh [BUILD_DIR] [--keys N] [--interval MS] [--raw]
#
# BUILD_DIR holds a built bimbleboo (default: build). What it needs besides
# (Xvfb, openbox, a C compiler, the X DAMAGE and XTest development files) is
# installed by tools/install-deps.sh bench.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
"$here/../tools/install-deps.sh" bench
build=build
case "${1:-}" in -*|"") ;; *) build=$1; shift ;; esac
game=$(cd "$build" && pwd)/bimbleboo
[ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 2; }

tools=$(cd "$build" && pwd)/bench-tools
mkdir -p "$tools"
cc -O2 -Wall -Wextra -o "$tools/xprobe" "$here/xprobe.c" $(pkg-config --cflags --libs x11 xtst xdamage) -lpthread
cc -O2 -Wall -Wextra -o "$tools/floor" "$here/floor.c" $(pkg-config --cflags --libs sdl2 SDL2_image)
cc -O2 -Wall -Wextra -o "$tools/decode" "$here/decode.c" $(pkg-config --cflags --libs sdl2 SDL2_mixer)

# The buffer the game asks the mixer for, as its source says.
frames=$(sed -n 's/.*kBufferFrames = \([0-9]*\);.*/\1/p' "$here/../src/media/audio_device.h")

# A parent's own folder: empty, and all 36 keys set from 12-megapixel photos.
/usr/bin/python3 "$here/own_start.py" --game "$game" --tools "$tools"

exec /usr/bin/python3 "$here/bench.py" --game "$game" --tools "$tools" --pictures "$here/../assets/pictures" \
  --buffer-frames "$frames" "$@"
