#!/usr/bin/env bash
# Compares two builds of the tool side by side on every speed figure, in one
# run each: the no-change rerun (all cores and pinned to two, warm and, as
# root, cold) beside the floor and the modder's script; the first run beside
# the least durable one, idle and while another program writes gigabytes;
# and, where Wine is there, the Windows program's calls per file and its
# first runs under Wine.
#
#   bench/compare.sh BEFORE_BUILD AFTER_BUILD   e.g. a build of an older commit and build/
#   ROUNDS, WRITER_MB, RUNS and the other settings of the scripts it runs pass through;
#   WINE=0 leaves the Windows program out.
#
# The machine's load is printed before each part: figures taken under load
# say less.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
before=$(cd "${1:?BEFORE_BUILD}" && pwd)
after=$(cd "${2:?AFTER_BUILD}" && pwd)
for f in "$before/faction-portraits" "$after/faction-portraits"; do
  [ -x "$f" ] || { echo "missing $f" >&2; exit 2; }
done
# The scripts are run on the after build's helpers, the same for both programs.
echo "== the rerun (tool1: $before, tool2: $after); $(uptime)"
"$here/rerun.sh" "$after" "$before/faction-portraits" "$after/faction-portraits"
echo "== the first run (tool1: $before, tool2: $after); $(uptime)"
"$here/first_run.sh" "$after" "$before/faction-portraits" "$after/faction-portraits"
if [ "${WINE:-1}" != 0 ] && command -v wine > /dev/null && [ -e "$after/windows/faction-portraits.exe" ]; then
  echo "== the Windows program, before: $before; $(uptime)"
  RUNS=0 EXE="$before/windows/faction-portraits.exe" NATIVE="$before/faction-portraits" \
    "$here/windows_calls.sh" "$after"
  echo "== the Windows program, after, with the first runs of both alternating; $(uptime)"
  BEFORE="$before/windows/faction-portraits.exe" "$here/windows_calls.sh" "$after"
fi
