#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, run and test.
# Quiet when everything is already there.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build ccache g++ clang libclang-rt-14-dev pkg-config
  # engine layer: window, renderer, images, fonts, audio
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-wqy-zenhei fonts-dejavu-core
  # formats and parsers
  libtinyxml2-dev librapidxml-dev libminizip-dev zlib1g-dev libjsoncpp-dev libwebp-dev
  # network, voice, storage
  libcurl4-openssl-dev libopencore-amrnb-dev libsqlite3-dev
  # stand-in HTTP services
  libcpp-httplib-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

# Another package manager (unattended upgrades, a second build) may hold the dpkg or apt lock:
# wait for it up to DEPS_LOCK_TIMEOUT seconds instead of failing at once.
LOCK_WAIT="${DEPS_LOCK_TIMEOUT:-600}"
apt_get() {
  local deadline=$((SECONDS + LOCK_WAIT)) err rc
  err="$(mktemp)"
  while :; do
    rc=0
    $SUDO apt-get -o DPkg::Lock::Timeout="$LOCK_WAIT" "$@" 2>"$err" || rc=$?
    if [ "$rc" -eq 0 ]; then
      rm -f "$err"
      return 0
    fi
    # apt-get update takes the lists lock, which the option above does not always cover.
    if grep -qiE "could not get lock|unable to acquire|another process using it" "$err" &&
       [ "$SECONDS" -lt "$deadline" ]; then
      echo "deps: another package manager holds the lock; waiting" >&2
      sleep 5
      continue
    fi
    cat "$err" >&2
    rm -f "$err"
    return "$rc"
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
