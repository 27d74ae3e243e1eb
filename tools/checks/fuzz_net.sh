#!/usr/bin/env bash
# Short, bounded libFuzzer runs: frame reassembly and packet unpacking (fuzz_net), then the
# record reader with the real dispatch table (fuzz_records).
set -euo pipefail
cd "$(dirname "$0")/../.."

out=build/fuzz
# The fuzz programs link the whole client library, built by clang with the fuzzer's coverage hooks
# in its own build folder (cached by ccache and ninja between runs).
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [ ! -f "$out/build.ninja" ]; then
  cmake -S . -B "$out" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DRPG_FUZZ=ON -DRPG_TESTS=OFF -DRPG_BENCH=OFF \
    "${launcher[@]}" >/dev/null
fi
echo "fuzz: building"
cmake --build "$out" -j "$(nproc 2>/dev/null || echo 8)" --target fuzz_net fuzz_records >"$out/build.log" 2>&1 \
  || { tail -40 "$out/build.log"; exit 1; }

# fuzz NAME SECONDS SEEDS: runs build/fuzz/NAME over the seed folder.
fuzz() {
  local name=$1 seconds=$2 seeds=$3
  local bin=$out/tests/net/fuzz/$name
  # New inputs go to build/fuzz/NAME-corpus; the seeds in tests/ stay as committed.
  mkdir -p "$out/$name-corpus"
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$out/$name-corpus" "$seeds" 2>"$out/$name.log" || { tail -60 "$out/$name.log"; exit 1; }
  grep -E "^(stat::number_of_executed_runs|Done)" "$out/$name.log" || true
  echo "$name: no crash"
}

fuzz fuzz_net "${FUZZ_SECONDS:-20}" tests/net/fuzz_corpus
fuzz fuzz_records "${FUZZ_RECORDS_SECONDS:-15}" tests/net/fuzz_records_corpus
