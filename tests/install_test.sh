#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix elsewhere (so
# that nothing can lean on the path it was installed to), checks the
# installed menu entry, AppStream file, icons and man page, and plays one
# scripted game on the installed program headless.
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
# Only what the desktop opens: its Ogg sounds, not the browser's MP3 files.
ls "$p"/share/keno/sounds/*.ogg >/dev/null || fail "no sounds in share/keno"
if ls "$p"/share/keno/sounds/*.mp3 >/dev/null 2>&1; then fail "the browser's MP3 files are installed"; fi

desktop-file-validate "$p/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$p/share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\"" "$p/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream file does not name version $version"
warnings=$(zcat "$p/share/man/man6/keno.6.gz" | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "man page: $warnings"

[ "$("$p/bin/keno" --version)" = "keno $version" ] || fail "--version does not print keno $version"

# The installed program, moved, finds its assets from where it is and plays
# one game headless.
bash "$(dirname "$0")/play_scripted_game.sh" "$p/bin/keno"
echo "install test: passed"
