#!/usr/bin/env bash
# Times the tool against the floor (walking the folder and reading every
# faction file) on generated game folders of two sizes, on fresh copies, in
# alternating order, and reports the median ratios, the peak memory and how
# the time grows with the folder.
#
#   bench/run.sh [BUILD_DIR]        PAIRS=5 LARGE_PAIRS=3 WORK=/some/dir to change
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
tool=$build/faction-portraits
generate=$build/bench/fp-generate-game
measure=$build/bench/fp-measure
for f in "$tool" "$generate" "$measure"; do
  [ -x "$f" ] || { echo "missing $f: build first (cmake --build build)" >&2; exit 2; }
done
pairs=${PAIRS:-5}
large_pairs=${LARGE_PAIRS:-3}
work=$(mktemp -d "${WORK:-${TMPDIR:-/tmp}}/fp-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "custom_portrait_ 0 100" > "$work/answers"
echo "custom_portrait_ 0 99999" > "$work/answers-100k"

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
max() { sort -g | tail -n 1; }

fresh_copy() {
  rm -rf "$work/copy"
  cp -a "$1" "$work/copy"
  sync  # the copy's own writes are not the tool's to flush
}

floor() {
  "$measure" -- sh -c "find '$work/copy' -name '*.faction*' -type f -print0 | xargs -0 cat > /dev/null" | cut -d' ' -f1
}

run_tool() { "$measure" --in "$1" --cwd "$work/copy" -- "$tool"; }

bench_size() {
  local name=$1 mods=$2 n=$3
  local game=$work/$name
  "$generate" "$game" --mods "$mods" | sed "s/^/$name: /"
  : > "$work/$name.first"; : > "$work/$name.rerun"; : > "$work/$name.ratios"; : > "$work/$name.rss"
  for ((i = 1; i <= n; i++)); do
    fresh_copy "$game"
    if ((i % 2)); then
      f=$(floor); first=$(run_tool "$work/answers"); rerun=$(run_tool "$work/answers")
    else
      first=$(run_tool "$work/answers"); rerun=$(run_tool "$work/answers"); f=$(floor)
    fi
    echo "${first% *}" >> "$work/$name.first"
    echo "${rerun% *}" >> "$work/$name.rerun"
    echo "${first#* } ${rerun#* }" | tr ' ' '\n' >> "$work/$name.rss"
    echo "$f ${first% *} ${rerun% *}" | awk '{print $2/$1, $3/$1, $1}' >> "$work/$name.ratios"
  done
  first_ratio=$(cut -d' ' -f1 "$work/$name.ratios" | median)
  rerun_ratio=$(cut -d' ' -f2 "$work/$name.ratios" | median)
  floor_s=$(cut -d' ' -f3 "$work/$name.ratios" | median)
  first_s=$(median < "$work/$name.first")
  rerun_s=$(median < "$work/$name.rerun")
  rss=$(max < "$work/$name.rss")
  printf '%-8s floor %.3fs  first run %.3fs (%.2fx floor)  rerun %.3fs (%.2fx floor)  peak %d KiB  [%d pairs]\n' \
    "$name" "$floor_s" "$first_s" "$first_ratio" "$rerun_s" "$rerun_ratio" "$rss" "$n"
  eval "${name}_first=$first_s ${name}_rerun=$rerun_s ${name}_floor=$floor_s"
}

bench_size default 150 "$pairs"
fresh_copy "$work/default"
series_rss=$(run_tool "$work/answers-100k" | cut -d' ' -f2)
printf 'default  peak memory with a 100,000-number series: %d KiB (%.1f MiB)\n' "$series_rss" \
  "$(echo "$series_rss" | awk '{print $1/1024}')"
rm -rf "$work/copy"
bench_size large 1500 "$large_pairs"
awk -v a="$default_first" -v b="$large_first" -v c="$default_rerun" -v d="$large_rerun" \
    -v e="$default_floor" -v f="$large_floor" \
  'BEGIN {printf "growth at ten times the files: first run %.2fx, rerun %.2fx, floor %.2fx\n", b/a, d/c, f/e}'
