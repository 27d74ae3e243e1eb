#!/usr/bin/env bash
# Installs what is missing, builds the release preset (program and resource tree) and starts the
# client against the stand-in HTTP service and the stand-in game server, both on free loopback
# ports; the servers stop when the client exits. With no display the client runs headless and
# saves a screenshot of each procedure it passes and of its last frame, and says where.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build/release"

tools/deps.sh
jobs=$(nproc 2>/dev/null || echo 8)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

bin="$out/bin"
res="$out/res"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap cleanup EXIT

# Starts a server that prints "listening on 127.0.0.1:PORT"; the port lands in $port.
start_server() {
  local log=$1
  shift
  : > "$log"
  "$@" > "$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do grep -q "^listening on" "$log" && break; sleep 0.1; done
  port=$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$log")
}

# The server list with the game stand-in's port in column 3 (0-based), kept GBK: bytes only.
write_server_list() {
  LC_ALL=C awk -v port="$2" 'BEGIN { FS = OFS = "\t" } NR > 2 && $0 !~ /^#/ && NF > 3 { $4 = port } { print }' \
    "$1" > "$1.tmp" && mv "$1.tmp" "$1"
}

# The stand-in game server: the sample world of assets/server.
start_server "$out/standin.log" "$bin/standin" --port "${RPG_GAME_PORT:-0}" --assets "$root/assets"
game_port=$port
if [ -z "$game_port" ]; then
  echo "run: the stand-in game server did not start (see $out/standin.log)" >&2
  exit 1
fi
# Both sample servers point at it; the tree the client reads and the list it downloads agree.
write_server_list "$res/Data/server.txt" "$game_port"

# The stand-in HTTP service (platform information, server list, patches, chunk resources),
# serving a copy of assets/server/http.
rm -rf "$out/http_root"
cp -r assets/server/http "$out/http_root"
mkdir -p "$out/http_root/update"
cp "$res/Data/server.txt" "$out/http_root/update/server.txt"
pt_version=$(sed -n 's/^version\t//p' assets/server/platform.txt)
start_server "$out/standin_http.log" "$bin/standin_http" --root "$out/http_root" \
  --port "${RPG_HTTP_PORT:-0}" --pt-version "${pt_version:-1.0.0}"
http_port=$port
if [ -z "$http_port" ]; then
  echo "run: the stand-in HTTP service did not start (see $out/standin_http.log)" >&2
  exit 1
fi

# The client reads the service addresses from the configuration file of the folder it starts in.
runtime="$out/runtime"
mkdir -p "$runtime"
http="http://127.0.0.1:$http_port"
cat > "$runtime/config_varnel.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<config>
    <PTURL>$http/pt</PTURL>
    <UpdateInfoURL>$http/update/</UpdateInfoURL>
    <ChunkResURL>$http/</ChunkResURL>
</config>
XML
echo "run: HTTP service at $http, game server at 127.0.0.1:$game_port (logs in $out)"
cd "$runtime"

args=(--res "$res" --data "$out/userdata")
status=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  shots="$out/screenshots"
  rm -rf "$shots"
  mkdir -p "$shots"
  args+=(--frames "${RPG_FRAMES:-240}" --screenshot "$shots/last.png" --shots "$shots")
  "$bin/client" "${args[@]}" "$@" || status=$?
  echo "run: no display; ran headless. Screenshots (one per procedure passed, and the last frame):"
  ls -1 "$shots"/*.png 2>/dev/null | sed 's/^/  /' || echo "  none"
else
  "$bin/client" "${args[@]}" "$@" || status=$?
fi
exit "$status"
