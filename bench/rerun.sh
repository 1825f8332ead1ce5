#!/usr/bin/env bash
# Times the no-change rerun of one or more builds of the tool side by side
# with the floor (walking the folder and reading every faction file) and the
# short Python script a modder would write for the same job, on all cores and
# pinned to two, in alternating order, and prints the medians and ratios.
# Where root may drop the page cache, it times them cold too.
#
#   bench/rerun.sh [BUILD_DIR] [TOOL...]   TOOL defaults to BUILD_DIR's program
#   ROUNDS=7 PINS="all 0,1" COLD=0 MODS=150 WORK=/some/dir to change
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
shift || true
tools=("$@")
((${#tools[@]})) || tools=("$build/faction-portraits")
generate=$build/bench/fp-generate-game
measure=$build/bench/fp-measure
for f in "${tools[@]}" "$generate" "$measure"; do
  [ -x "$f" ] || { echo "missing $f: build first (cmake --build build)" >&2; exit 2; }
done
rounds=${ROUNDS:-7}
work=$(mktemp -d "${WORK:-${TMPDIR:-/tmp}}/fp-rerun.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "custom_portrait_ 0 100" > "$work/answers"
"$generate" "$work/game" --mods "${MODS:-150}"
# The first run edits; every run timed after it changes nothing.
"$measure" --in "$work/answers" --cwd "$work/game" -- "${tools[0]}" > /dev/null
python=$(command -v python3 || true)

drop_caches() { sync && echo 3 > /proc/sys/vm/drop_caches; }
cold=0
if [ "${COLD:-1}" != 0 ] && [ "$(id -u)" = 0 ] && (drop_caches) 2> /dev/null; then cold=1; fi
if [ "${COLD:-1}" != 0 ] && ((!cold)); then echo "(the page cache cannot be dropped here: warm figures only)"; fi

# The contenders, by label: the floor, the modder's script, each tool.
labels=(floor)
commands=("find . -name '*.faction*' -type f -print0 | xargs -0 cat > /dev/null")
if [ -n "$python" ]; then
  labels+=(python)
  commands+=("'$python' '$here/modder_script.py' < '$work/answers' > /dev/null")
fi
for i in "${!tools[@]}"; do
  labels+=("tool$((i + 1))")
  commands+=("'${tools[$i]}' < '$work/answers' > /dev/null")
done
for i in "${!tools[@]}"; do echo "tool$((i + 1)) = ${tools[$i]}"; done

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

# One line of medians for the given state (warm or cold) and CPUs.
bench() {
  local state=$1 cpus=$2 pin=() r i
  [ "$cpus" = all ] || pin=(taskset -c "$cpus")
  for i in "${!labels[@]}"; do : > "$work/times.$i"; done
  for ((r = 0; r < rounds; r++)); do
    # Alternating order, so that neither side always runs first.
    for ((k = 0; k < ${#labels[@]}; k++)); do
      if ((r % 2)); then i=$((${#labels[@]} - 1 - k)); else i=$k; fi
      [ "$state" = warm ] || drop_caches
      "$measure" --cwd "$work/game" -- "${pin[@]}" sh -c "${commands[$i]}" | cut -d' ' -f1 >> "$work/times.$i"
    done
  done
  local floor_s line
  floor_s=$(median < "$work/times.0")
  line=$(printf '%-5s cpus %-4s' "$state" "$cpus")
  for i in "${!labels[@]}"; do
    local t
    t=$(median < "$work/times.$i")
    line+=$(awk -v l="${labels[$i]}" -v t="$t" -v f="$floor_s" 'BEGIN {printf "  %s %.3fs (%.2fx)", l, t, t/f}')
  done
  echo "$line"
}

for cpus in ${PINS:-all 0,1}; do
  bench warm "$cpus"
  if ((cold)); then bench cold "$cpus"; fi
done
