#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh run
cmake --preset default >/dev/null
cmake --build --preset default --target bimbleboo
exec build/default/bimbleboo
