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
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
