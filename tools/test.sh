#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test: unit,
# integration, content and end-to-end (under Xvfb) on the normal build, then
# the unit and integration tests again with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
jobs="$(nproc)"

echo "== build"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
echo "== tests (unit, integration, content, end-to-end)"
ctest --preset default -j "$jobs"

echo "== sanitizer build (ASan + UBSan)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== fuzzing the profile functions and the catalogue reader (ASan + UBSan, about a minute)"
bash tests/fuzz/run.sh 60

echo "== Linux package: build the .deb, check it with lintian, install it, run it to the chooser, remove it"
bash tools/linux/package.sh --prove

echo "== Windows: cross-build Bimbleboo.exe (32- and 64-bit), zip it, make the installer, prove them under Wine"
bash tools/windows/build.sh
