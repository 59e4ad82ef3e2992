#!/usr/bin/env bash
# Plays one scripted game (tests/desktop/game.ks) on a keno program headless,
# with SDL's dummy video and audio, in an empty save folder, and checks that
# the game was settled and written to the save file.
# Usage: play_scripted_game.sh KENO
set -euo pipefail
keno=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "scripted game: $*" >&2; exit 1; }

status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 120 "$keno" --save-dir "$work/save" --script "$here/desktop/game.ks" 2>"$work/stderr" || status=$?
[ "$status" -eq 0 ] || { cat "$work/stderr" >&2; fail "$keno exited with $status"; }
save=$work/save/savedata.ini
[ -f "$save" ] || fail "$keno wrote no save file"
# Only the settlement books a game of three spots.
grep -q '^ball3=' "$save" || { cat "$save" >&2; fail "no game of three spots was settled"; }
echo "scripted game: $keno played and settled one game"
