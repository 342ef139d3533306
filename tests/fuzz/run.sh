#!/usr/bin/env bash
# Fuzzes the profile functions and the catalogue reader for a fixed time (default 60 s) on an
# ASan/UBSan build made with clang. A finding fails the run and is left under build/fuzz/findings.
#
#   tests/fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; skipped"
  exit 0
fi
build=build/fuzz
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "$(nproc)"

# The seeds: the shipped catalogue, and the same words saved with a UTF-8 mark and as UTF-16.
corpus="$build/corpus"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
cp data/images.ini "$corpus/shipped.ini"
cp tests/fuzz/seeds/* "$corpus/"

log="$build/fuzz.log"
status=0
"$build/profile_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" >"$log" 2>&1 || status=$?
grep -E "^#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|stat::peak_rss|Done [0-9]+ runs" "$log" || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "fuzz: a finding; its input is in $findings/" >&2
  ls -l "$findings" >&2
  exit 1
fi
echo "fuzz: no finding in ${seconds} s"
