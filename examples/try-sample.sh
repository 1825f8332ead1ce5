#!/bin/sh
# Runs the tool on a fresh copy of the sample game folder, so the repo itself
# is never edited. Type for example: custom_portrait_ 0 100
set -e
here=$(cd "$(dirname "$0")" && pwd)
program="$here/../build/faction-portraits"
copy=$(mktemp -d "${TMPDIR:-/tmp}/sample-game.XXXXXX")
cp -R "$here/sample-game/." "$copy"
echo "Running on a copy of the sample game folder: $copy"
echo
status=0
(cd "$copy" && "$program") || status=$?
echo
echo "The edited copy is in $copy"
echo "The originals of the files it changed are in $copy/backup"
exit $status
