#!/usr/bin/env bash
# Makes the Windows installer from a Windows build folder with Debian's makensis:
#
#   tools/windows/installer.sh <build folder> <output folder>
#
# The build folder is one tools/windows/build.sh made (its CMake configure
# wrote generated/installer.nsi); what `cmake --install` puts in a folder is
# what the installer installs, and its uninstaller removes those same files.
set -euo pipefail

build=$(cd "$1" && pwd)
out=$(cd "$2" && pwd)
stage="$build/stage"
lists="$build/generated"

rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null

# NSIS names folders with backslashes; the top folder is $INSTDIR.
win() { [ "$1" = . ] && printf '$INSTDIR' || printf '$INSTDIR\\%s' "${1//\//\\}"; }

files=$(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
folders=$(cd "$stage" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort -r)
{
  current=
  while read -r f; do
    dir=$(dirname "$f")
    if [ "$dir" != "$current" ]; then
      printf 'SetOutPath "%s"\n' "$(win "$dir")"
      current=$dir
    fi
    printf 'File "%s"\n' "$stage/$f"
  done <<<"$files"
} >"$lists/installer-files.nsh"
{
  while read -r f; do printf 'Delete "%s"\n' "$(win "$f")"; done <<<"$files"
  # Deepest first; RMDir leaves a folder that still holds something of the parent's.
  [ -z "$folders" ] || while read -r d; do printf 'RMDir "%s"\n' "$(win "$d")"; done <<<"$folders"
} >"$lists/installer-unfiles.nsh"

# The picture beside the welcome and the last page: the program's icon on white,
# as the 24-bit bitmap of that size NSIS takes.
repo=$(cd "$(dirname "$0")/../.." && pwd)
convert -size 164x314 xc:white \( "$repo/assets/icon/bimbleboo-128.png" -background white -flatten \) \
  -gravity center -geometry +0-40 -composite -type TrueColor "BMP3:$lists/installer-wizard.bmp"

makensis -V2 -DOUTDIR="$out" -DWIZARD_BITMAP="$lists/installer-wizard.bmp" \
  -DFILES="$lists/installer-files.nsh" -DUNFILES="$lists/installer-unfiles.nsh" "$lists/installer.nsi"
