#!/usr/bin/env bash
# Installs the Debian package with dpkg, plays one scripted game on the
# installed program headless, removes the package and checks that nothing of
# it is left.
# Needs root; CI runs it. Usage: deb_test.sh PACKAGE.deb
set -euo pipefail
deb=$1
version=$(dpkg-deb -f "$deb" Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb test: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root to install the package"
# One at a time on a machine: another run of this test (another clone's CI)
# installs the same package with the same dpkg.
locks=/run/lock
[ -d "$locks" ] && [ -w "$locks" ] || locks=/tmp
exec 9>"$locks/keno-deb-test.lock"
flock 9

name=$(dpkg-deb -f "$deb" Package)
if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
  fail "$name is installed already; remove it first"
fi
dpkg -i "$deb"
# Whatever fails from here, the package does not stay behind.
trap 'dpkg -r "$name" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
dpkg-query -W -f='${Status} ${Version}\n' "$name" | grep -qx "install ok installed $version" ||
  fail "$name $version is not installed after dpkg -i"
files=$(dpkg -L "$name")

[ "$(/usr/bin/keno --version)" = "keno $version" ] || fail "the installed keno does not print keno $version"
bash "$(dirname "$0")/play_scripted_game.sh" /usr/bin/keno || fail "the installed keno does not play"

dpkg -r "$name"
trap 'rm -rf "$work"' EXIT
dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' && fail "$name is still installed"
while IFS= read -r f; do
  [ -d "$f" ] && continue
  [ -e "$f" ] && fail "$f is left after removing $name"
done <<<"$files"
echo "deb test: $name $version installed, ran and was removed"
