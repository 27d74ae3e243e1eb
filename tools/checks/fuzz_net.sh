#!/usr/bin/env bash
# Short, bounded libFuzzer run over frame reassembly and packet unpacking.
# The fuzzer is built with clang into build/fuzz and rebuilt only when a source changed.
set -euo pipefail
cd "$(dirname "$0")/../.."

out=build/fuzz
bin=$out/fuzz_net
mkdir -p "$out/corpus"
srcs=(client/net/*.cpp engine/CCCommon.cpp tests/net/fuzz/fuzz_net.cpp)
deps=("${srcs[@]}" client/net/*.h engine/CCCommon.h engine/CCPlatformMacros.h "$0")

stale=0
[ -x "$bin" ] || stale=1
if [ $stale -eq 0 ]; then
  for f in "${deps[@]}"; do
    if [ "$f" -nt "$bin" ]; then stale=1; break; fi
  done
fi
if [ $stale -eq 1 ]; then
  echo "fuzz_net: building"
  cxx=clang++
  command -v ccache >/dev/null && cxx="ccache clang++"
  $cxx -std=c++17 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -Iclient -Iengine "${srcs[@]}" -o "$bin.tmp" -lpthread
  mv "$bin.tmp" "$bin"
fi

# New inputs go to build/fuzz/corpus; the seeds in tests/ stay as committed.
"$bin" -max_total_time="${FUZZ_SECONDS:-20}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "$out/corpus" tests/net/fuzz_corpus 2>"$out/fuzz.log" || { tail -60 "$out/fuzz.log"; exit 1; }
grep -E "^(stat::number_of_executed_runs|Done)" "$out/fuzz.log" || true
echo "fuzz_net: no crash"
