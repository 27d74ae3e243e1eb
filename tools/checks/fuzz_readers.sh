#!/usr/bin/env bash
# Short, bounded libFuzzer runs over every reader of files from outside: data tables, the UI's
# XML and tables, property lists (atlases, particles) and the event reader, bitmap fonts, the
# asset index's lists, and update packages through the unpacker.
# Runs after fuzz_net.sh and shares its build folder, so the instrumented libraries are built
# once for both; this check adds only its own small programs and their links.
set -euo pipefail
cd "$(dirname "$0")/../.."

out=${FUZZ_BUILD_DIR:-build/fuzz}
seconds=${FUZZ_READER_SECONDS:-4}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [ ! -f "$out/build.ninja" ]; then
  cmake -S . -B "$out" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DRPG_FUZZ=ON -DRPG_TESTS=OFF -DRPG_BENCH=OFF \
    "${launcher[@]}" >/dev/null
fi

# name folder: the program and the tests folder that holds its source and seeds.
targets=(
  "fuzz_tables core"
  "fuzz_forms ui"
  "fuzz_plist engine"
  "fuzz_fnt engine"
  "fuzz_index res"
  "fuzz_unzip res"
)
names=()
for t in "${targets[@]}"; do names+=("${t%% *}"); done

start=$SECONDS
echo "fuzz readers: building"
cmake --build "$out" -j "$(nproc 2>/dev/null || echo 8)" --target "${names[@]}" >"$out/readers-build.log" 2>&1 \
  || { tail -40 "$out/readers-build.log"; exit 1; }
echo "fuzz readers: built in $((SECONDS - start)) s"

for t in "${targets[@]}"; do
  name=${t%% *}
  folder=${t##* }
  bin=$out/tests/$folder/fuzz/$name
  seeds=tests/$folder/fuzz/${name}_seeds
  # New inputs go to the build folder; the committed seeds stay as they are.
  mkdir -p "$out/$name-corpus"
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$out/$name-corpus" "$seeds" 2>"$out/$name.log" || { tail -60 "$out/$name.log"; exit 1; }
  grep -E "^Done" "$out/$name.log" || true
  echo "$name: no crash"
done
echo "fuzz readers: $((SECONDS - start)) s in all"
