#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the client.
# With no display the client runs headless and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

tools/deps.sh
jobs=$(nproc 2>/dev/null || echo 8)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

bin=build/release/bin
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

# The stand-in game server, on loopback, when it is built.
if [ -x "$bin/standin" ]; then
  port=${RPG_GAME_PORT:-0}
  "$bin/standin" --port "$port" --assets "$root/assets" > build/release/standin.log 2>&1 &
  pids+=($!)
fi

args=(--res "$root/assets" --data "$root/build/release/userdata")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  shot="$root/build/release/screenshots/client.png"
  mkdir -p "$(dirname "$shot")"
  args+=(--frames "${RPG_FRAMES:-120}" --screenshot "$shot")
  "$bin/client" "${args[@]}" "$@"
  echo "run: no display; ran headless, screenshot at $shot"
else
  "$bin/client" "${args[@]}" "$@"
fi
