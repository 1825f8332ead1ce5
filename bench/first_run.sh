#!/usr/bin/env bash
# Times the first run (every faction file edited, its original kept) of one
# or more builds of the tool beside the least work that does the same job
# durably (fp-least-durable), on fresh copies in alternating order: on an
# idle disk, then while another program writes gigabytes to the same file
# system, as a download would. Prints the medians and the ratios.
#
#   bench/first_run.sh [BUILD_DIR] [TOOL...]   TOOL defaults to BUILD_DIR's program
#   ROUNDS=5 WRITER_MB=3000 HEAD_START=4 MODS=150 WORK=/some/dir to change;
#   WRITER_MB=0: idle only. The writer starts HEAD_START seconds before the
#   run, so that its unwritten gigabytes are being written out meanwhile.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
shift || true
tools=("$@")
((${#tools[@]})) || tools=("$build/faction-portraits")
generate=$build/bench/fp-generate-game
measure=$build/bench/fp-measure
least=$build/bench/fp-least-durable
for f in "${tools[@]}" "$generate" "$measure" "$least"; do
  [ -x "$f" ] || { echo "missing $f: build first (cmake --build build)" >&2; exit 2; }
done
rounds=${ROUNDS:-5}
writer_mb=${WRITER_MB:-3000}
head_start=${HEAD_START:-4}
work=$(mktemp -d "${WORK:-${TMPDIR:-/tmp}}/fp-first.XXXXXX")
writer=
stop_writer() {
  if [ -n "$writer" ]; then kill "$writer" 2> /dev/null || true; wait "$writer" 2> /dev/null || true; fi
  writer=
  rm -f "$work/big"
}
trap 'stop_writer; rm -rf "$work"' EXIT
echo "custom_portrait_ 0 100" > "$work/answers"
"$generate" "$work/game" --mods "${MODS:-150}"
for i in "${!tools[@]}"; do echo "tool$((i + 1)) = ${tools[$i]}"; done

labels=(least)
for i in "${!tools[@]}"; do labels+=("tool$((i + 1))"); done

# Runs contender $1 on a fresh copy and prints its time.
run_one() {
  rm -rf "$work/copy"
  cp -a "$work/game" "$work/copy"
  sync  # the copy's own writes are no one's to flush
  if [ "$1" = 0 ]; then
    "$measure" -- "$least" "$work/copy" custom_portrait_ 0 100 | cut -d' ' -f1
  else
    "$measure" --in "$work/answers" --cwd "$work/copy" -- "${tools[$1 - 1]}" | cut -d' ' -f1
  fi
}

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

bench() {
  local state=$1 r k i line least_s
  for i in "${!labels[@]}"; do : > "$work/times.$i"; done
  for ((r = 0; r < rounds; r++)); do
    for ((k = 0; k < ${#labels[@]}; k++)); do
      if ((r % 2)); then i=$((${#labels[@]} - 1 - k)); else i=$k; fi
      if [ "$state" = busy ]; then
        # Streaming before the run starts, still streaming when it ends.
        dd if=/dev/zero of="$work/big" bs=1M count="$writer_mb" conv=fdatasync 2> /dev/null &
        writer=$!
        sleep "$head_start"
      fi
      run_one "$i" >> "$work/times.$i"
      [ "$state" = busy ] && stop_writer
    done
  done
  least_s=$(median < "$work/times.0")
  line=$(printf '%-5s' "$state")
  for i in "${!labels[@]}"; do
    local t
    t=$(median < "$work/times.$i")
    line+=$(awk -v l="${labels[$i]}" -v t="$t" -v f="$least_s" 'BEGIN {printf "  %s %.3fs (%.2fx)", l, t, t/f}')
    eval "${state}_$i=$t"
  done
  echo "$line"
}

bench idle
((writer_mb > 0)) || exit 0
bench busy
line="busy/idle"
for i in "${!labels[@]}"; do
  line+=$(eval "awk -v l=${labels[$i]} -v b=\$busy_$i -v a=\$idle_$i" "'BEGIN {printf \"  %s %.2fx\", l, b/a}'")
done
echo "$line"
