#!/usr/bin/env bash
# A sound made with a cache folder is taken from it the next time, byte for
# byte, without any of the tools that make it; another recipe, source,
# loudness or tool version makes it again.   Usage: sound_cache.sh KENO_SOUND
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "sound_cache: $*" >&2; exit 1; }
font=/usr/share/sounds/sf3/MuseScore_General_Lite.sf3
export KENO_SOUND_CACHE=$work/cache KENO_SOUND_TOOLS=tools-1
# A PATH with only what the script needs to copy a kept sound: no renderer,
# no encoder, no decoder.
bare=$work/bare
mkdir -p "$bare"
for p in bash cat cp cut dirname mkdir mktemp mv rm sha256sum; do ln -s "$(command -v "$p")" "$bare/$p"; done
render() { # SCRIPT OUT [PATH]
  PATH=${3:-$PATH} bash "$1" "$tool" "$font" MenuSelect effect - "$work/$2/work" "$work/$2/out"
}
render "$root/tools/sound/render.sh" made
[ "$(ls "$KENO_SOUND_CACHE" | wc -l)" = 1 ] || fail "the made sound was not kept"
render "$root/tools/sound/render.sh" kept "$bare" || fail "a kept sound was made again"
for f in out/MenuSelect.ogg out/MenuSelect.mp3 work/MenuSelect.info; do
  cmp "$work/made/$f" "$work/kept/$f" || fail "$f differs from the one made"
done
# Each of these must miss the cache: without the tools, making it fails.
miss() { # WHY, then the command
  local why=$1
  shift
  if "$@" 2>/dev/null; then fail "$why: the kept sound was taken"; fi
}
KENO_SOUND_TOOLS=tools-2 miss "other tools" render "$root/tools/sound/render.sh" t2 "$bare"
cp -r "$root/tools/sound" "$work/recipe"
echo "# another recipe" >>"$work/recipe/render.sh"
miss "another recipe" render "$work/recipe/render.sh" r2 "$bare"
cp -r "$root/tools/sound" "$work/synth"
echo "// another keno-sound" >>"$work/synth/keno_sound.cpp"
miss "another keno-sound" render "$work/synth/render.sh" s2 "$bare"
miss "another loudness" env PATH="$bare" bash "$root/tools/sound/render.sh" "$tool" "$font" MenuSelect music - "$work/l2/work" "$work/l2/out" -20
[ ! -e "$work/t2/out/MenuSelect.ogg" ] || fail "a failed make left a sound behind"
echo "sound_cache: a kept sound is taken whole; another recipe or tool makes it again"
