#!/usr/bin/env bash
# Short, bounded libFuzzer runs: frame reassembly and packet unpacking (fuzz_net), then the
# record reader with the real dispatch table (fuzz_records). Built with clang into
# build/fuzz, each rebuilt only when one of its sources changed.
set -euo pipefail
cd "$(dirname "$0")/../.."

out=build/fuzz
mkdir -p "$out"
# The dispatch table binds the records to their receivers, so those come along.
common=(client/net/*.cpp client/net/records/*.cpp engine/CCCommon.cpp
        client/world/ModTown.cpp client/modules/player/ModPlayer.cpp client/modules/guild/ModFaction.cpp
        client/modules/activity/ModPlayerActivity.cpp client/modules/arena/ModPlayerArena.cpp
        client/modules/tower/ModPlayerTower.cpp)
headers=(client/net/*.h client/net/records/*.h client/world/ModTown.h client/modules/player/ModPlayer.h
         client/modules/guild/ModFaction.h engine/CCCommon.h engine/CCPlatformMacros.h)

# fuzz NAME SECONDS SEEDS: builds tests/net/fuzz/NAME.cpp and runs it over the seed folder.
fuzz() {
  local name=$1 seconds=$2 seeds=$3
  local bin=$out/$name
  local srcs=("${common[@]}" "tests/net/fuzz/$name.cpp")
  local stale=0
  [ -x "$bin" ] || stale=1
  if [ $stale -eq 0 ]; then
    for f in "${srcs[@]}" "${headers[@]}" "$0"; do
      if [ "$f" -nt "$bin" ]; then stale=1; break; fi
    done
  fi
  if [ $stale -eq 1 ]; then
    echo "$name: building"
    local cxx=clang++
    command -v ccache >/dev/null && cxx="ccache clang++"
    local flags=(-std=c++17 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
                 -fno-sanitize-recover=undefined)
    # One object per source, compiled side by side (and cached), then one link.
    local objs=() pids=() f o
    mkdir -p "$out/obj"
    for f in "${srcs[@]}"; do
      o=$out/obj/${f//\//_}.o
      objs+=("$o")
      $cxx "${flags[@]}" -Iclient -Iengine -c "$f" -o "$o" &
      pids+=($!)
    done
    for p in "${pids[@]}"; do wait "$p"; done
    clang++ "${flags[@]}" "${objs[@]}" -o "$bin.tmp" -lpthread
    mv "$bin.tmp" "$bin"
  fi
  # New inputs go to build/fuzz/NAME-corpus; the seeds in tests/ stay as committed.
  mkdir -p "$out/$name-corpus"
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$out/$name-corpus" "$seeds" 2>"$out/$name.log" || { tail -60 "$out/$name.log"; exit 1; }
  grep -E "^(stat::number_of_executed_runs|Done)" "$out/$name.log" || true
  echo "$name: no crash"
}

fuzz fuzz_net "${FUZZ_SECONDS:-20}" tests/net/fuzz_corpus
fuzz fuzz_records "${FUZZ_RECORDS_SECONDS:-15}" tests/net/fuzz_records_corpus
