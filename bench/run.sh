#!/usr/bin/env bash
# Times the tool against the floor (walking the folder and reading every
# faction file) on generated game folders of two sizes, on fresh copies, in
# alternating order, and reports the median ratios, the peak memory and how
# the time grows with the folder. Where it may (as root, with
# /proc/sys/vm/drop_caches writable), each pair is timed a second time cold,
# the page cache dropped before every timed run, as after a boot.
#
#   bench/run.sh [BUILD_DIR]        PAIRS=5 LARGE_PAIRS=3 WORK=/some/dir to change
#                                   LARGE_PAIRS=0 for the default folder only
#                                   COLD=0 for warm figures only
#                                   PIN=0,1 to run everything timed on those CPUs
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

pin=()
if [ -n "${PIN:-}" ]; then
  pin=(taskset -c "$PIN")
  echo "every timed run pinned to CPUs $PIN"
fi

drop_caches() { sync && echo 3 > /proc/sys/vm/drop_caches; }
cold=0
if [ "${COLD:-1}" != 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "cold figures need root to drop the page cache: warm figures only"
  elif ! (drop_caches) 2> /dev/null; then
    echo "cannot write /proc/sys/vm/drop_caches here: warm figures only"
  else
    cold=1
  fi
fi

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
max() { sort -g | tail -n 1; }

fresh_copy() {
  rm -rf "$work/copy"
  cp -a "$1" "$work/copy"
  sync  # the copy's own writes are not the tool's to flush
}

# Each timed run first drops the page cache when `before` says so.
before=:
floor() {
  $before
  "$measure" -- "${pin[@]}" sh -c "find '$work/copy' -name '*.faction*' -type f -print0 | xargs -0 cat > /dev/null" | cut -d' ' -f1
}

run_tool() { $before; "$measure" --in "$1" --cwd "$work/copy" -- "${pin[@]}" "$tool"; }

# One pair on a fresh copy, in the order its number gives: "floor first rerun"
# as three times, then the two peak memories.
timed_pair() {
  local game=$1 i=$2 f first rerun
  fresh_copy "$game"
  if ((i % 2)); then
    f=$(floor); first=$(run_tool "$work/answers"); rerun=$(run_tool "$work/answers")
  else
    first=$(run_tool "$work/answers"); rerun=$(run_tool "$work/answers"); f=$(floor)
  fi
  echo "$f ${first% *} ${rerun% *} ${first#* } ${rerun#* }"
}

# Prints one line of medians from the pairs in file $2, labelled $1.
report() {
  local label=$1 pairs_file=$2 n
  n=$(wc -l < "$pairs_file")
  awk '{print $2/$1, $3/$1}' "$pairs_file" > "$pairs_file.ratios"
  local floor_s first_s rerun_s first_ratio rerun_ratio rss
  floor_s=$(cut -d' ' -f1 "$pairs_file" | median)
  first_s=$(cut -d' ' -f2 "$pairs_file" | median)
  rerun_s=$(cut -d' ' -f3 "$pairs_file" | median)
  first_ratio=$(cut -d' ' -f1 "$pairs_file.ratios" | median)
  rerun_ratio=$(cut -d' ' -f2 "$pairs_file.ratios" | median)
  rss=$(cut -d' ' -f4,5 "$pairs_file" | tr ' ' '\n' | max)
  printf '%-13s floor %.3fs  first run %.3fs (%.2fx floor)  rerun %.3fs (%.2fx floor)  peak %d KiB  [%d pairs]\n' \
    "$label" "$floor_s" "$first_s" "$first_ratio" "$rerun_s" "$rerun_ratio" "$rss" "$n"
}

bench_size() {
  local name=$1 mods=$2 n=$3
  local game=$work/$name
  "$generate" "$game" --mods "$mods" | sed "s/^/$name: /"
  : > "$work/$name.warm"; : > "$work/$name.cold"
  for ((i = 1; i <= n; i++)); do
    before=: timed_pair "$game" "$i" >> "$work/$name.warm"
    if ((cold)); then before=drop_caches timed_pair "$game" "$i" >> "$work/$name.cold"; fi
  done
  report "$name" "$work/$name.warm"
  if ((cold)); then report "$name cold" "$work/$name.cold"; fi
  eval "${name}_first=$(cut -d' ' -f2 "$work/$name.warm" | median)"
  eval "${name}_rerun=$(cut -d' ' -f3 "$work/$name.warm" | median)"
  eval "${name}_floor=$(cut -d' ' -f1 "$work/$name.warm" | median)"
}

bench_size default 150 "$pairs"
fresh_copy "$work/default"
series_rss=$(before=: run_tool "$work/answers-100k" | cut -d' ' -f2)
printf 'default  peak memory with a 100,000-number series: %d KiB (%.1f MiB)\n' "$series_rss" \
  "$(echo "$series_rss" | awk '{print $1/1024}')"
rm -rf "$work/copy"
((large_pairs > 0)) || exit 0
bench_size large 1500 "$large_pairs"
awk -v a="$default_first" -v b="$large_first" -v c="$default_rerun" -v d="$large_rerun" \
    -v e="$default_floor" -v f="$large_floor" \
  'BEGIN {printf "growth at ten times the files: first run %.2fx, rerun %.2fx, floor %.2fx\n", b/a, d/c, f/e}'
