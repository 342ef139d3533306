#!/usr/bin/env bash
# Makes every picture, recording and the catalogue file from scratch, then
# the credits file. The outputs are committed; the game only loads them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/pictures/make.sh"
bash "$here/sound/make.sh"   # reads the pictures' credit lines
{
  echo "# Credits"
  echo
  echo "Everything Bimbleboo shows and plays, where it comes from and under which licence."
  echo "Made by tools/assets/make-all.sh; edit the parts in tools/assets/credits/."
  for part in "$here"/credits/*.md; do
    echo
    cat "$part"
  done
  echo
  echo "## Font"
  echo
  echo "Labels are drawn with Liberation Sans (Debian package fonts-liberation2), SIL Open Font"
  echo "License 1.1; see assets/fonts/LiberationSans-COPYRIGHT.txt."
} > "$here/../../CREDITS.md"
echo "made everything; credits in CREDITS.md"
