#!/usr/bin/env bash
# Cross-builds Bimbleboo.exe for Windows on Debian 12 with mingw-w64, zips it
# with its data, makes the installer of the 32-bit game with makensis
# (tools/windows/installer.sh), and proves each build under Wine
# (tests/windows/wine_test.py, and tests/windows/installer_test.py).
#
#   tools/windows/build.sh [--no-test] [i686] [x86_64]     (default: both)
#
# SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and FreeType are built static from
# Debian's source packages into a cache outside the repository, keyed by their
# Debian versions, so only the first run pays for them.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
# The libraries are cached where the user may write: /var/cache for root (as
# CI runs), the user's own cache folder otherwise; BB_MINGW_CACHE overrides both.
if [ "$(id -u)" -eq 0 ]; then default_cache=/var/cache/bimbleboo-mingw
else default_cache=${XDG_CACHE_HOME:-$HOME/.cache}/bimbleboo-mingw; fi
cache=${BB_MINGW_CACHE:-$default_cache}
export BB_MINGW_CACHE=$cache  # the Wine test keeps its prefix there too
jobs=${BB_JOBS:-2}
run_test=1
arches=()
for a in "$@"; do
  case $a in
    --no-test) run_test=0 ;;
    i686 | x86_64) arches+=("$a") ;;
    *) echo "usage: $0 [--no-test] [i686] [x86_64]" >&2; exit 2 ;;
  esac
done
[ ${#arches[@]} -gt 0 ] || arches=(i686 x86_64)

say() { printf '\n== %s (%ds)\n' "$*" "$SECONDS"; }

# --- tools -----------------------------------------------------------------
tools=(cmake ninja-build dpkg-dev zip unzip icoutils nsis xvfb openbox xdotool imagemagick
       x11-utils python3-pil python3-xlib wine wine32 wine64
       xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils libxrandr2:i386 libxinerama1:i386
       gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix binutils-mingw-w64-i686
       gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
. "$repo/tools/packages.sh"
install_tools() {
  need_architecture i386  # wine32 is an i386 package
  need_packages "${tools[@]}"
}

# --- sources ---------------------------------------------------------------
src_pkgs=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype)
dev_pkgs=(libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev)

# The archive's current versions, e.g. "sdl2.26.5_img2.6.3_mix2.6.2_ttf2.20.1_ft2.12.1-5deb12u4".
versions_key() {
  apt-cache show --no-all-versions "${dev_pkgs[@]}" | awk '/^Version:/ {print $2}' |
    sed -e 's/+dfsg//' -e 's/+//g' | paste -sd_ -
}

# Debian serves the sources once a deb-src entry names the same archive; the
# entry lives only while we download.
fetch_sources() {
  local dir=$1
  [ -f "$dir/.fetched" ] && return
  say "fetching Debian sources into $dir"
  mkdir -p "$dir"
  local entry=/etc/apt/sources.list.d/bimbleboo-deb-src.sources
  sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/' |
    as_root tee "$entry" >/dev/null
  trap 'as_root rm -f '"$entry" EXIT
  as_root apt-get update -qq
  (cd "$dir" && apt-get source -qq --download-only "${src_pkgs[@]}")
  as_root rm -f "$entry"
  trap - EXIT
  for dsc in "$dir"/*.dsc; do
    local name
    name=$(basename "$dsc" .dsc)
    (cd "$dir" && dpkg-source -q -x --skip-debianization "$dsc" "${name%%_*}" >/dev/null)
  done
  touch "$dir/.fetched"
}

# --- libraries ---------------------------------------------------------------
cmake_lib() { # <source dir> <build dir> <prefix> <arch> [cmake options...]
  local src=$1 build=$2 prefix=$3 arch=$4
  shift 4
  cmake -S "$src" -B "$build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-$arch.cmake" -DBB_MINGW_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log"
  cmake --build "$build" -j "$jobs" >>"$build.log"
  cmake --install "$build" >>"$build.log"
}

build_libs() { # <arch> <sources> <prefix>
  local arch=$1 src=$2 prefix=$3
  [ -f "$prefix/.built" ] && return
  local work="$prefix.work"
  rm -rf "$prefix" "$work"
  mkdir -p "$work"
  say "$arch: FreeType"
  cmake_lib "$src/freetype" "$work/freetype" "$prefix" "$arch" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
  say "$arch: SDL2"
  cmake_lib "$src/libsdl2" "$work/sdl2" "$prefix" "$arch" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  say "$arch: SDL2_image"
  cmake_lib "$src/libsdl2-image" "$work/image" "$prefix" "$arch" \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  say "$arch: SDL2_mixer"
  cmake_lib "$src/libsdl2-mixer" "$work/mixer" "$prefix" "$arch" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF
  say "$arch: SDL2_ttf"
  cmake_lib "$src/libsdl2-ttf" "$work/ttf" "$prefix" "$arch" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  rm -rf "$work"
  touch "$prefix/.built"
}

# --- the game ----------------------------------------------------------------
build_game() { # <arch> <prefix>
  local arch=$1 prefix=$2 build="$repo/build/win-$1"
  say "$arch: Bimbleboo"
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-$arch.cmake" \
    -DBB_MINGW_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBB_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$jobs"
  # The Wine test's second program, which must not see the swallowed keys.
  "$arch-w64-mingw32-gcc-posix" -O2 -mwindows -o "$build/key_probe.exe" "$repo/tests/windows/key_probe.c"
  # And the one that reads the game's message boxes (/version, /check).
  "$arch-w64-mingw32-gcc-posix" -O2 -mwindows -o "$build/box_reader.exe" "$repo/tests/windows/box_reader.c"
  (cd "$build" && cpack -G ZIP -B "$repo/build" >/dev/null)
}

install_tools
key=$(versions_key)
fetch_sources "$cache/src-$key"
for arch in "${arches[@]}"; do
  prefix="$cache/$arch-$key"
  build_libs "$arch" "$cache/src-$key" "$prefix"
  build_game "$arch" "$prefix"
  if [ "$arch" = i686 ]; then
    say "i686: the installer"
    bash "$repo/tools/windows/installer.sh" "$repo/build/win-i686" "$repo/build"
  fi
done
ls -l "$repo"/build/Bimbleboo-*-win*.zip "$repo"/build/Bimbleboo-*-setup.exe 2>/dev/null || true

if [ $run_test = 1 ]; then
  for arch in "${arches[@]}"; do
    bits=win32
    [ "$arch" = x86_64 ] && bits=win64
    say "proving the $bits build under Wine"
    BB_WIN_ARCH=$bits /usr/bin/python3 "$repo/tests/windows/wine_test.py" -v
    if [ "$arch" = i686 ]; then
      say "proving the installer under Wine"
      /usr/bin/python3 "$repo/tests/windows/installer_test.py" -v
    fi
  done
  say "our profile functions against Wine's, byte for byte"
  /usr/bin/python3 "$repo/tests/windows/profile_differential.py" -v
fi
say "done"
