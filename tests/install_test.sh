#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix elsewhere (so
# that nothing can lean on the path it was installed to), checks the
# installed menu entry, AppStream file, icons and man page, and starts the
# installed program headless.
# Usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
p=$work/moved
id=com.ugmarok.Keno

for f in bin/keno share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
  share/icons/hicolor/256x256/apps/$id.png share/man/man6/keno.6.gz; do
  [ -f "$p/$f" ] || fail "$f is not installed"
done
ls "$p"/share/keno/fonts/*.ttf >/dev/null || fail "no fonts in share/keno"

desktop-file-validate "$p/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$p/share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\"" "$p/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream file does not name version $version"
warnings=$(zcat "$p/share/man/man6/keno.6.gz" | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "man page: $warnings"

[ "$("$p/bin/keno" --version)" = "keno $version" ] || fail "--version does not print keno $version"

# The installed program starts headless, finds its assets from where it is,
# and ends cleanly when told to stop.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir "$work/save"
"$p/bin/keno" --save-dir "$work/save" 2>"$work/stderr" &
pid=$!
# The save file is written once the game has started; then it is told to stop.
for _ in $(seq 300); do
  [ -f "$work/save/savedata.ini" ] || ! kill -0 "$pid" 2>/dev/null && break
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/stderr" >&2; fail "the installed keno exited with $status"; }
[ -f "$work/save/savedata.ini" ] || fail "the installed keno wrote no save file"
echo "install test: passed"
