#!/bin/sh
# Builds the release packages from this checkout into a scratch folder, with
# the release preset, unpacks each one and runs its program on a copy of the
# sample game as a player would.
#   packaging-test.sh SOURCE SCRATCH VERSION E2E_TESTS WINDOWS [WINE_PREFIX]
# WINDOWS is 1 where MinGW-w64 is installed (the ZIP must be there); the
# .exe runs only with a WINE_PREFIX. With CI=true every check must run.
set -eu
src=$1 scratch=$2 version=$3 e2e_tests=$4 windows=$5 wine_prefix=${6:-}
sample=$src/examples/sample-game
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A check that cannot run here is an error in CI, which installs its tools.
missing() {
  if [ "${CI:-}" = true ]; then fail "$*"; else echo "SKIP: $*"; fi
}

# play NAME COMMAND...: the program on a fresh copy of the sample game, with
# the answers and a key piped in.
play() {
  name=$1
  shift
  game=$scratch/play-$name
  rm -rf "$game"
  mkdir -p "$game"
  cp -R "$sample/." "$game"
  status=0
  (cd "$game" && printf 'custom_portrait_ 0 2\n\n' | "$@" > "$scratch/play-$name.out" 2>&1) || status=$?
  [ "$status" = 0 ] || fail "$name: exit status $status; its output:
$(cat "$scratch/play-$name.out")"
  faction=data/world/factions/hegemony.faction
  grep -q '"graphics/portraits/custom_portrait_2.png",' "$game/$faction" ||
    fail "$name: $faction does not hold the series"
  if grep -q 'portrait_2\.png' "$sample/$faction"; then
    fail "the sample's $faction already holds the series, so the edit shows nothing"
  fi
  cmp -s "$sample/$faction" "$game/backup/$faction" ||
    fail "$name: backup/$faction is not the original"
}

# same WHAT ACTUAL EXPECTED
same() {
  [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

rm -rf "$scratch"
mkdir -p "$scratch"
dist=$scratch/dist

echo "== Building the packages (release preset)"
if ! (cd "$src" && cmake --preset release -B "$scratch/build" -DFP_DIST_DIR="$dist" &&
      cmake --build "$scratch/build" --target dist -j4) > "$scratch/build.log" 2>&1; then
  cat "$scratch/build.log"
  echo "FAIL: the release build"
  exit 1
fi

tarball=faction-portraits-$version-linux-x64.tar.gz
deb=faction-portraits_${version}_amd64.deb
zip=faction-portraits-$version-windows-x64.zip
expected="$tarball $deb"
[ "$windows" = 1 ] && expected="$expected $zip"

echo "== SHA256SUMS"
listed=$(cut -d' ' -f3 "$dist/SHA256SUMS" | sort | tr '\n' ' ')
same "packages in SHA256SUMS" "$listed" "$(printf '%s\n' $expected | sort | tr '\n' ' ')"
(cd "$dist" && sha256sum -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS"
same "files in dist" "$(ls "$dist" | sort | tr '\n' ' ')" \
  "$(printf '%s\n' SHA256SUMS $expected | sort | tr '\n' ' ')"

echo "== $tarball"
mkdir -p "$scratch/tgz"
tar -xzf "$dist/$tarball" -C "$scratch/tgz"
top=faction-portraits-$version-linux-x64
same "tar.gz contents" "$(cd "$scratch/tgz" && find . -type f | sort | tr '\n' ' ')" \
  "./$top/LICENSE ./$top/faction-portraits ./$top/usage.txt "
linux_program=$scratch/tgz/$top/faction-portraits
# Static: no program interpreter and no libraries to load.
if readelf -l "$linux_program" | grep -qi interp; then
  fail "the Linux program asks for a dynamic loader"
fi
readelf -d "$linux_program" | grep -q 'no dynamic section' || fail "the Linux program has a dynamic section"
if readelf -S "$linux_program" | grep -q -e '\.symtab' -e '\.debug'; then
  fail "the Linux program is not stripped"
fi
if command -v file > /dev/null; then
  described=$(file -b "$linux_program")
  echo "file: $described"
  case $described in *"statically linked"*) ;; *) fail "file does not call it statically linked" ;; esac
else
  missing "file is not installed"
fi
same "--version of the Linux program" "$("$linux_program" --version)" "faction-portraits $version"
play tgz "$linux_program"
# The whole end-to-end suite against the packaged program.
FP_PROGRAM=$linux_program "$e2e_tests" > "$scratch/e2e.log" 2>&1 ||
  fail "e2e_tests against the packaged program:
$(grep -e FAILED -e Failure "$scratch/e2e.log")"

echo "== $deb"
for field in Package Version Architecture Maintainer Section Priority Description; do
  value=$(dpkg-deb --field "$dist/$deb" "$field")
  echo "$field: $(echo "$value" | head -1)"
  [ -n "$value" ] || fail ".deb has no $field"
done
same "Package" "$(dpkg-deb --field "$dist/$deb" Package)" faction-portraits
same "Version" "$(dpkg-deb --field "$dist/$deb" Version)" "$version"
same "Architecture" "$(dpkg-deb --field "$dist/$deb" Architecture)" amd64
dpkg-deb --field "$dist/$deb" Maintainer | grep -q '^[^<>]* <[^<>@ ]*@[^<>@ ]*>$' ||
  fail "Maintainer is not 'Name <address>'"
contents=$(dpkg-deb --contents "$dist/$deb")
echo "$contents" | grep -q '^-rwxr-xr-x root/root .* \./usr/bin/faction-portraits$' ||
  fail ".deb has no program /usr/bin/faction-portraits owned by root"
echo "$contents" | grep -q ' \./usr/share/man/man1/faction-portraits\.1\.gz$' ||
  fail ".deb has no gzipped man page"
dpkg-deb -x "$dist/$deb" "$scratch/deb"
cmp -s "$scratch/deb/usr/bin/faction-portraits" "$linux_program" ||
  fail "the .deb and the tar.gz hold different programs"
play deb "$scratch/deb/usr/bin/faction-portraits"
page=$scratch/deb/usr/share/man/man1/faction-portraits.1.gz
gzip -t "$page" || fail "the man page is no gzip file"
for section in NAME SYNOPSIS DESCRIPTION UNDO OPTIONS 'EXIT STATUS' FILES; do
  gzip -dc "$page" | grep -q "^\.SH $section\$" || fail "the man page has no $section"
done
gzip -dc "$page" | grep -q "^\.TH FACTION-PORTRAITS 1 .*\"faction-portraits $version\"" ||
  fail "the man page does not name version $version"
if command -v man > /dev/null; then
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" > "$scratch/man.txt" 2> "$scratch/man.err" ||
    fail "man cannot show the page"
  [ ! -s "$scratch/man.err" ] || fail "man warns: $(cat "$scratch/man.err")"
  grep -q 'faction-portraits undo' "$scratch/man.txt" || fail "the shown man page lacks undo"
else
  missing "man is not installed"
fi
grep -q '^License: MIT$' "$scratch/deb/usr/share/doc/faction-portraits/copyright" ||
  fail "the .deb's copyright file does not name the MIT licence"
# The changelog's newest entry is this version.
gzip -dc "$scratch/deb/usr/share/doc/faction-portraits/changelog.gz" | head -1 |
  grep -q "^faction-portraits ($version) " ||
  fail "packaging/linux/changelog has no entry for $version at the top"
if command -v lintian > /dev/null; then
  lintian --fail-on error,warning "$dist/$deb" || fail "lintian"
else
  missing "lintian is not installed"
fi

if [ "$windows" = 1 ]; then
  echo "== $zip"
  mkdir -p "$scratch/zip"
  (cd "$scratch/zip" && cmake -E tar xf "$dist/$zip")
  same "ZIP contents" "$(cd "$scratch/zip" && find . -type f | sort | tr '\n' ' ')" \
    "./LICENSE ./faction-portraits.exe ./usage.txt "
  # Every line of the Windows usage.txt ends in CRLF.
  [ "$(grep -c "$(printf '\r')\$" "$scratch/zip/usage.txt")" = "$(wc -l < "$scratch/zip/usage.txt")" ] ||
    fail "usage.txt in the ZIP has lines without CRLF"
  cmp -s "$scratch/zip/LICENSE" "$src/LICENSE" || fail "the ZIP's LICENSE is not the project's"
  exe=$scratch/zip/faction-portraits.exe
  x86_64-w64-mingw32-nm "$exe" 2>&1 | grep -q 'no symbols' || fail "the .exe has symbols"
  if x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug'; then
    fail "the .exe has debug sections"
  fi
  x86_64-w64-mingw32-windres -i "$exe" -O rc > "$scratch/resources.rc" || fail "windres cannot read the .exe"
  value() {  # value NAME: a string of the version resource
    sed -n "s/^ *VALUE \"$1\", \"\(.*\)\"\$/\1/p" "$scratch/resources.rc"
  }
  same "ProductName" "$(value ProductName)" faction-portraits
  [ -n "$(value FileDescription)" ] || fail "no FileDescription"
  value LegalCopyright | grep -q '^Copyright' || fail "no copyright line"
  grep -q 'level=""asInvoker""' "$scratch/resources.rc" || fail "the manifest does not ask for asInvoker"
  grep -q '<longPathAware[^>]*>true</longPathAware>' "$scratch/resources.rc" ||
    fail "the manifest does not declare longPathAware"
  if grep -qi -e activeCodePage -e '<utf8' "$scratch/resources.rc"; then
    fail "the manifest changes the active code page"
  fi
  if [ -n "$wine_prefix" ]; then
    shown=$(WINEPREFIX=$wine_prefix WINEDEBUG=-all wine "$exe" --version 2> /dev/null | tr -d '\r')
    same "--version of the .exe" "$shown" "faction-portraits $version"
    # What --version prints is what the file properties say.
    number=${shown#faction-portraits }
    same "FileVersion" "$(value FileVersion)" "$number"
    same "ProductVersion" "$(value ProductVersion)" "$number"
    numbers="$(echo "$number" | sed 's/\./, /g'), 0"
    grep -q "^ FILEVERSION $numbers\$" "$scratch/resources.rc" || fail "FILEVERSION is not $numbers"
    grep -q "^ PRODUCTVERSION $numbers\$" "$scratch/resources.rc" || fail "PRODUCTVERSION is not $numbers"
    play zip sh "$src/tests/wine-run.sh" "$wine_prefix" "$exe"
  else
    missing "Wine is not installed: the .exe was not run"
  fi
else
  missing "MinGW-w64 is not installed: no Windows ZIP"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "All packages checked"
