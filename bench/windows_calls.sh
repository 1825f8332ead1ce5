#!/usr/bin/env bash
# Counts the system calls the Windows program makes per faction file under
# Wine, and the opens of the native program per faction file, on a generated
# game folder of 300 faction files; then times first runs under Wine with the
# output to a file and to a terminal, each on a fresh copy.
#
#   bench/windows_calls.sh [BUILD_DIR]      RUNS=5 to change the timed runs (0: counts only)
#                                           WINEPREFIX=... to use that prefix
#                                           (else BUILD_DIR/wine-prefix, made when missing)
#                                           EXE=... / NATIVE=... for other builds
#                                           BEFORE=other.exe to time it too, runs alternating
#                                           VERBOSE=1 for every time, not only the medians
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
exe=${EXE:-$build/windows/faction-portraits.exe}
native=${NATIVE:-$build/faction-portraits}
generate=$build/bench/fp-generate-game
for f in "$exe" "$native" "$generate"; do
  [ -e "$f" ] || { echo "missing $f: build first (cmake --build build)" >&2; exit 2; }
done
command -v wine > /dev/null || { echo "wine is needed" >&2; exit 2; }
runs=${RUNS:-5}
export WINEPREFIX=${WINEPREFIX:-$build/wine-prefix}
[ -d "$WINEPREFIX" ] || WINEDEBUG=-all wineboot -i > /dev/null 2>&1
work=$(mktemp -d "${WORK:-${TMPDIR:-/tmp}}/fp-wine-calls.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$generate" "$work/game" --factions 300 --filler 0 > /dev/null
factions=$(find "$work/game" -name '*.faction' -type f | wc -l)

fresh_copy() {
  rm -rf "$work/copy"
  cp -a "$work/game" "$work/copy"
  sync  # the copy's own writes are not the program's to flush
}

# How many files the run in $work/copy edited, from its summary line.
edited_in() { LC_ALL=C sed -n 's/^Done: \([0-9]*\) edited.*/\1/p' "$1"; }

echo "game folder: $factions faction files"

# Wine's relay trace names every call into KERNEL32; only the counts are kept.
fresh_copy
(cd "$work/copy" && WINEDEBUG=+relay wine "$exe" custom_portrait_ 0 100 < /dev/null 2>&1 \
   > "$work/out" | grep -oE '^[0-9a-f]+:Call KERNEL32\.[A-Za-z0-9_]+\(' |
   sed -E 's/.*KERNEL32\.//; s/\($//' | sort | uniq -c > "$work/calls") || true
edited=$(edited_in "$work/out")
echo "Wine, calls per faction file ($edited edited):"
for call in CreateFileW FlushFileBuffers CreateDirectoryW GetFileAttributesW \
            GetFileInformationByHandle GetFileInformationByHandleEx GetFileType \
            GetFinalPathNameByHandleW GetConsoleMode WriteFile WriteConsoleW MoveFileExW \
            FormatMessageW; do
  n=$(awk -v c="$call" '$2 == c {print $1}' "$work/calls")
  printf '  %-28s %6d  %6.2f per faction file  %6.2f per edited file\n' "$call" "${n:-0}" \
    "$(echo "${n:-0} $factions" | awk '{print $1/$2}')" \
    "$(echo "${n:-0} ${edited:-1}" | awk '{print $2 ? $1/$2 : 0}')"
done

# The same run with its output to a terminal, for the console's calls.
fresh_copy
script -qec "cd '$work/copy' && WINEDEBUG=+relay wine '$exe' custom_portrait_ 0 100 2>&1 \
  > /dev/tty | grep -oE '^[0-9a-f]+:Call KERNEL32\.(GetConsoleMode|WriteConsoleW|WriteFile)\(' |
  sed -E 's/.*KERNEL32\.//; s/\(\$//' | sort | uniq -c > '$work/tty-calls'" /dev/null \
  < /dev/null > /dev/null || true
# Wine's console (conhost) is traced too: its WriteFile calls beyond the
# file run's are its writes to the terminal. Lines: those of the run's output
# to a file (at a terminal long ones are wrapped).
lines=$(wc -l < "$work/out")
echo "Wine, output to a terminal ($lines lines), calls per faction file:"
for call in GetConsoleMode WriteConsoleW WriteFile; do
  n=$(awk -v c="$call" '$2 == c {print $1}' "$work/tty-calls")
  printf '  %-28s %6d  %6.2f per faction file  %6.3f per line\n' "$call" "${n:-0}" \
    "$(echo "${n:-0} $factions" | awk '{print $1/$2}')" \
    "$(echo "${n:-0} $lines" | awk '{print $2 ? $1/$2 : 0}')"
done

if command -v strace > /dev/null; then
  # What Wine's flushes cost: the fsyncs they become, and the time in them.
  fresh_copy
  (cd "$work/copy" && WINEDEBUG=-all strace -f -qq -T -e trace=fsync,fdatasync -o "$work/fsync" \
     wine "$exe" custom_portrait_ 0 100 < /dev/null > /dev/null 2>&1)
  printf 'Wine, fsyncs: %d, %.2fs in them\n' "$(grep -cE 'f(data)?sync\(' "$work/fsync")" \
    "$(grep -oE '<[0-9.]+>$' "$work/fsync" | tr -d '<>' | awk '{s += $1} END {print s + 0}')"
  fresh_copy
  (cd "$work/copy" && strace -f -qq -e trace=open,openat,creat -o "$work/strace" \
     "$native" custom_portrait_ 0 100 < /dev/null > "$work/out")
  opens=$(grep -cE '(open|openat|creat)\(' "$work/strace")
  folders=$(grep -E '(open|openat)\(' "$work/strace" | grep -c O_DIRECTORY || true)
  printf 'native, opens per faction file: %.2f (%.2f of them folders opened to list them)\n' \
    "$(echo "$opens $factions" | awk '{print $1/$2}')" "$(echo "$folders $factions" | awk '{print $1/$2}')"
fi

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
now() { date +%s.%N; }

# A first run, its output to a file or (under script) to a terminal. Wine's
# server is started first so that its start counts in neither. With BEFORE,
# that program's runs alternate with these, for figures side by side.
((runs > 0)) || exit 0
WINEDEBUG=-all wine "$exe" --version > /dev/null 2>&1
programs=("$exe")
[ -n "${BEFORE:-}" ] && programs+=("$BEFORE")
for ((i = 1; i <= runs; i++)); do
  # What Wine's own start costs, in the same state: a run that only prints its version.
  fresh_copy
  start=$(now)
  (cd "$work/copy" && WINEDEBUG=-all wine "$exe" --version < /dev/null > /dev/null 2>&1)
  echo "$(now) $start" | awk '{print $1 - $2}' >> "$work/start"
  for ((p = 0; p < ${#programs[@]}; p++)); do
    program=${programs[p]}
    fresh_copy
    start=$(now)
    (cd "$work/copy" && WINEDEBUG=-all wine "$program" custom_portrait_ 0 100 < /dev/null \
       > "$work/out" 2>&1)
    echo "$(now) $start" | awk '{print $1 - $2}' >> "$work/file.$p"
    [ "$(edited_in "$work/out")" = "$edited" ] || { echo "a timed run edited other files" >&2; exit 1; }
    fresh_copy
    start=$(now)
    (cd "$work/copy" && script -qec "WINEDEBUG=-all wine '$program' custom_portrait_ 0 100" \
       /dev/null < /dev/null > /dev/null)
    echo "$(now) $start" | awk '{print $1 - $2}' >> "$work/tty.$p"
  done
done
[ -z "${VERBOSE:-}" ] || for ((p = 0; p < ${#programs[@]}; p++)); do
  echo "${programs[p]}: to a file" $(cat "$work/file.$p") "; to a terminal" $(cat "$work/tty.$p")
done
printf 'Wine start alone (--version), median of %d: %.2fs\n' "$runs" "$(median < "$work/start")"
for ((p = 0; p < ${#programs[@]}; p++)); do
  printf 'Wine first run of %s, median of %d: output to a file %.2fs, to a terminal %.2fs\n' \
    "${programs[p]}" "$runs" "$(median < "$work/file.$p")" "$(median < "$work/tty.$p")"
done
