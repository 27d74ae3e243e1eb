#!/usr/bin/env bash
# Installs what is missing, builds the dev preset (Debug, ASan+UBSan) and runs every test.
# The exit code is the tests' verdict.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh
jobs=$(nproc 2>/dev/null || echo 8)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir build/dev -j "$jobs" --output-on-failure --timeout 300
# Extra checks a folder adds (fuzzers and the like): tools/checks/*.sh, each exits non-zero on failure.
for check in tools/checks/*.sh; do
  [ -e "$check" ] || continue
  echo "check: $check"
  "$check"
done
