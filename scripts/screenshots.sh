#!/usr/bin/env bash
# Shoots the README's pictures through keno-script's shot, so they always show
# the current art: for each theme the title, the statistics screen after two
# games, and the table in the middle of a draw, as docs/screenshots/
# {title,stats,table}-{classic,nightmoor}.png.
# Usage: scripts/screenshots.sh KENO_SCRIPT OUT_DIR
set -euo pipefail
bin=$1
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Eight spots, bet one coin: the marks of every game below.
marks='press BetOne
press Normal7
press Normal12
press Normal23
press Normal34
press Normal45
press Normal56
press Normal61
press Normal78'

for theme in 1:classic 2:nightmoor; do
  number=${theme%%:*}
  name=${theme#*:}
  save="$work/$name"
  mkdir -p "$save"
  # A returning player (no welcome box), music off, the fastest draw.
  printf '[prefs]\ntheme=%s\nmusic=2\nfirstlaunch=20\nspeedpick=3\n' "$number" >"$save/savedata.ini"
  cat >"$save/shots.ks" <<KS
press Play
press Go
$marks
press StartRoll
until ispicking=0 3000
press StartRoll
until ispicking=0 3000
press HomeButton
step 30
shot $out/title-$name.png
press Play
step 30
shot $out/stats-$name.png
press Go
step 5
$marks
press StartRoll
step 170
shot $out/table-$name.png
KS
  "$bin" --save-dir "$save" --seed 11 "$save/shots.ks" >/dev/null
  echo "screenshots: $out/{title,stats,table}-$name.png"
done
