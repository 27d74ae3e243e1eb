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

# The stand-in HTTP service (platform information, patches, chunk resources) on loopback, serving
# a copy of assets/server/http. The client reads its addresses from a configuration file written
# into the folder it starts in.
runtime="$root/build/release/runtime"
mkdir -p "$runtime"
if [ -x "$bin/standin_http" ]; then
  rm -rf build/release/http_root
  cp -r assets/server/http build/release/http_root
  : > build/release/standin_http.log
  "$bin/standin_http" --root build/release/http_root --port "${RPG_HTTP_PORT:-0}" > build/release/standin_http.log 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do grep -q "^listening on" build/release/standin_http.log && break; sleep 0.1; done
  http_port=$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\)$/\1/p' build/release/standin_http.log)
  if [ -n "$http_port" ]; then
    http="http://127.0.0.1:$http_port"
    cat > "$runtime/config_varnel.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<config>
    <PTURL>$http/pt</PTURL>
    <UpdateInfoURL>$http/update/</UpdateInfoURL>
    <ChunkResURL>$http/</ChunkResURL>
</config>
EOF
  else
    echo "run: the stand-in HTTP service did not start (see build/release/standin_http.log)"
  fi
fi
cd "$runtime"

args=(--res "$root/assets" --data "$root/build/release/userdata")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  shot="$root/build/release/screenshots/client.png"
  mkdir -p "$(dirname "$shot")"
  args+=(--frames "${RPG_FRAMES:-120}" --screenshot "$shot")
  "$root/$bin/client" "${args[@]}" "$@"
  echo "run: no display; ran headless, screenshot at $shot"
else
  "$root/$bin/client" "${args[@]}" "$@"
fi
