#!/usr/bin/env bash
# Builds Bimbleboo for Linux and makes a .deb of it (build/bimbleboo_<version>_<arch>.deb).
#
#   tools/linux/package.sh            build and package
#   tools/linux/package.sh --prove    then check it with lintian, install it, see the chooser
#                                     under Xvfb, remove it
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
build="$repo/build/package"
jobs=${BB_JOBS:-2}

needed=(cmake ninja-build g++ dpkg-dev lintian man-db desktop-file-utils appstream xvfb openbox xdotool imagemagick x11-utils python3-pil libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libjpeg-dev)
. "$repo/tools/packages.sh"
need_packages "${needed[@]}"

# Debian's hardening flags (fortified functions, full RELRO, PIE), as lintian expects.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBB_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$build" -j "$jobs"
(cd "$build" && cpack -G DEB -B "$repo/build" >/dev/null)
deb=$(ls -t "$repo"/build/bimbleboo_*.deb | head -1)
echo "$deb"
dpkg-deb --field "$deb" Package Version Depends

if [ "${1:-}" = "--prove" ]; then
  BB_DEB="$deb" /usr/bin/python3 "$repo/tests/linux/deb_test.py" -v
fi
