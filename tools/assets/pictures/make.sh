#!/bin/sh
# Draw every picture of Bimbleboo from scratch: the numbered pictures, the window
# pictures and the icon, then check them. Safe to run again; run as root on Debian 12.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

need=""
command -v rsvg-convert >/dev/null 2>&1 || need="$need librsvg2-bin"
command -v npm >/dev/null 2>&1 || need="$need npm"
/usr/bin/python3 -c "import PIL" 2>/dev/null || need="$need python3-pil"
for pkg in fonts-urw-base35 fonts-dejavu-core fonts-comic-neue; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || need="$need $pkg"
done
if [ -n "$need" ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $need
fi

# the emoji set, at the exact version in package-lock.json
cd "$here"
npm ci --no-audit --no-fund --loglevel=error

# Debian's python has Pillow; another python3 earlier on PATH may not
/usr/bin/python3 "$here/make_pictures.py"
/usr/bin/python3 "$here/check.py"
