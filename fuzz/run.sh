#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, runs each for SECONDS (default 30) from the seed
# corpus and the kept regressions, and fails on any finding. A finding is
# copied into fuzz/regressions/<target>/, where the unit tests replay it.
#   fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=build-fuzz
flags="-g -O1 -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all"
mkdir -p "$build"
log=$build/build.log
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DFP_BUILD_TESTS=OFF -DFP_FUZZ=ON > "$log" 2>&1 ||
  { cat "$log"; exit 1; }
cmake --build "$build" -j4 >> "$log" 2>&1 || { cat "$log"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/edit" "$work/scale" "$work/answers"
"$build/fuzz/write_seeds" "$work/edit"
"$build/fuzz/write_seeds" "$work/scale" --few
cp fuzz/seeds/answers/* "$work/answers/"

status=0
for target in edit scale answers; do
  mkdir -p "$work/$target-found" "fuzz/regressions/$target"
  dict=()
  [ "$target" = answers ] || dict=(-dict=fuzz/edit.dict)
  echo "fuzz_$target: ${seconds}s"
  if ! "$build/fuzz/fuzz_$target" ${dict[@]+"${dict[@]}"} -max_total_time="$seconds" \
      -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/$target-found/" \
      "$work/$target" "fuzz/regressions/$target" > "$work/$target.log" 2>&1; then
    status=1
    tail -n 40 "$work/$target.log"
    cp "$work/$target-found/"* "fuzz/regressions/$target/" 2>/dev/null || true
    echo "fuzz_$target found a problem; its input is kept in fuzz/regressions/$target/"
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$work/$target.log" | sed "s/^/fuzz_$target: /" || true
done
exit $status
