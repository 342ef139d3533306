#!/bin/sh
# Draw every picture of Bimbleboo from scratch: the numbered pictures, the window
# pictures and the icon, then check them. Safe to run again; installs what it needs on Debian 12.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../../packages.sh"
need_packages librsvg2-bin npm python3-pil fonts-urw-base35 fonts-dejavu-core fonts-comic-neue

# the emoji set, at the exact version in package-lock.json
cd "$here"
npm ci --no-audit --no-fund --loglevel=error

# Debian's python has Pillow; another python3 earlier on PATH may not
/usr/bin/python3 "$here/make_pictures.py"
/usr/bin/python3 "$here/check.py"
