#!/usr/bin/env bash
# Installs the Debian package with dpkg, starts the installed program
# headless, removes the package and checks that nothing of it is left.
# Needs root; CI runs it. Usage: deb_test.sh PACKAGE.deb
set -euo pipefail
deb=$1
version=$(dpkg-deb -f "$deb" Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb test: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root to install the package"

name=$(dpkg-deb -f "$deb" Package)
if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
  fail "$name is installed already; remove it first"
fi
dpkg -i "$deb"
dpkg-query -W -f='${Status} ${Version}\n' "$name" | grep -qx "install ok installed $version" ||
  fail "$name $version is not installed after dpkg -i"
files=$(dpkg -L "$name")

[ "$(keno --version)" = "keno $version" ] || fail "the installed keno does not print keno $version"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir "$work/save"
/usr/bin/keno --save-dir "$work/save" 2>"$work/stderr" &
pid=$!
# The save file is written once the game has started; then it is told to stop.
for _ in $(seq 300); do
  [ -f "$work/save/savedata.ini" ] || ! kill -0 "$pid" 2>/dev/null && break
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/stderr" >&2; dpkg -r "$name"; fail "the installed keno exited with $status"; }
[ -f "$work/save/savedata.ini" ] || { dpkg -r "$name"; fail "the installed keno wrote no save file"; }

dpkg -r "$name"
dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' && fail "$name is still installed"
while IFS= read -r f; do
  [ -d "$f" ] && continue
  [ -e "$f" ] && fail "$f is left after removing $name"
done <<<"$files"
echo "deb test: $name $version installed, ran and was removed"
