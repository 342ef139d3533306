#!/bin/sh
# Regenerates the speech recordings, the music and the catalogue file:
#   sounds/alphabet.mp3, sounds/words.mp3, sounds/meditation.mp3,
#   data/images.ini (and tools/assets/sound/measured.tsv, its positions).
# Run on Debian 12; installs what it needs (through sudo when not root). Safe to run again: the
# same inputs give the same files.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)

# Music loudness in dBFS RMS: about 14 dB under the voice (-16.5 dBFS over
# its voiced frames), so the words stand clearly over it.
MUSIC_RMS_DB=-30

packages="flite sox libsox-fmt-mp3 lame fluidsynth fluid-soundfont-gm
python3 gcc pkg-config libsdl2-dev libsdl2-mixer-dev"
. "$root/tools/packages.sh"
# shellcheck disable=SC2086  # one word per package
need_packages $packages

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Positions are measured with the decoder the game itself uses.
gcc -O2 -Wall -Wextra -o "$work/pcmdump" "$here/pcmdump.c" \
  $(pkg-config --cflags --libs sdl2 SDL2_mixer)

# Debian's python, not whatever python3 comes first on PATH.
py=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1
cd "$here"
"$py" speech.py "$root/tools/assets/catalogue.tsv" "$root" "$work/pcmdump" "$work"
"$py" music.py "$root" "$work/pcmdump" "$work" "$MUSIC_RMS_DB"
"$py" catalogue.py "$root"
