#!/usr/bin/env bash
# Crash consistency of the save folder. A scripted session (fixed seed, a
# few dozen games) is first run once step by step, keeping every version of
# savedata.ini, history.ini, games.ini and journal.ini that the game
# publishes. Then the same session is started again and again in a fresh
# folder and killed with SIGKILL at a random moment. After each kill:
#   - each file is absent or exactly one of the published versions (never
#     empty, never a mix);
#   - besides them there is at most one temporary file (the write that was
#     cut short), and nothing else;
#   - the next launch reads the balance the file holds, or the one of the
#     settled game that the journal holds when the kill fell before the
#     settlement wrote the save file, and removes the temporary file;
#   - after it, the book, the draw history and the own games hold the same
#     games (as many, the same draws), and each list file is one of the
#     versions the whole session published.
# Usage: crash_consistency.sh KENO_SCRIPT [KILLS] [GAMES]
set -euo pipefail
ks=$(realpath "$1")
kills=${2:-100}
games=${3:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "crash_consistency: $*" >&2; exit 1; }

# The session, one command a line.
{
  echo "press Play"  # the starting gift
  echo "press Go"
  echo "press SpeedPick"
  echo "press SpeedPick"  # the fastest draw
  echo "press BetOne"
  echo "press Normal5"
  echo "press Normal17"
  echo "press Normal64"
  for _ in $(seq "$games"); do
    echo "press StartRoll"
    echo "until ispicking=0 5000"
  done
} >"$work/session.ks"

# 1. Every version, in one run that answers after each command.
mkdir "$work/ref" "$work/versions"
keep_versions() {
  local f
  for f in savedata.ini history.ini games.ini journal.ini; do
    if [ -e "$work/ref/$f" ]; then
      sha256sum <"$work/ref/$f" | cut -d' ' -f1 >>"$work/versions/$f"
    fi
  done
}
coproc KS { "$ks" --save-dir "$work/ref" --seed 7; }
# Kept now: bash forgets KS_PID as soon as the run ends, which it may do
# before the wait below on a busy machine.
ks_pid=$KS_PID
ask() {  # a command, then a question whose answer says the command is done
  [ -n "$1" ] && echo "$1" >&"${KS[1]}"
  echo "get credit" >&"${KS[1]}"
  local answer
  read -r -t 30 -u "${KS[0]}" answer || fail "the reference run stopped answering"
  keep_versions
}
ask ""
while read -r line; do ask "$line"; done <"$work/session.ks"
eval "exec ${KS[1]}>&-"
wait "$ks_pid" || fail "the reference run failed"
for f in savedata.ini history.ini games.ini journal.ini; do sort -u -o "$work/versions/$f" "$work/versions/$f"; done
echo "crash_consistency: $(wc -l <"$work/versions/savedata.ini") versions of savedata.ini," \
  "$(wc -l <"$work/versions/history.ini") of history.ini, $(wc -l <"$work/versions/games.ini") of games.ini," \
  "$(wc -l <"$work/versions/journal.ini") of journal.ini"

# The draws of a list file, one a line: history.ini's games, or the draw
# field of each of games.ini's.
draws() {
  case "$1" in
    */history.ini) sed -n 's/^game[0-9]*=//p' "$1" | tr -d '\r' ;;
    */games.ini) sed -n 's/^game[0-9]*=.*;draw=\([0-9,]*\);.*/\1/p' "$1" ;;
  esac
}

# 2. How long the whole session takes, killed or not.
start=$(date +%s%N)
"$ks" --save-dir "$work/timing" --seed 7 <"$work/session.ks" >/dev/null
span_ms=$((($(date +%s%N) - start) / 1000000 + 1))

# 3. The kills.
for round in $(seq "$kills"); do
  dir="$work/run"
  rm -rf "$dir"
  mkdir "$dir"
  "$ks" --save-dir "$dir" --seed 7 <"$work/session.ks" >/dev/null 2>&1 &
  pid=$!
  ms=$((RANDOM * 32768 + RANDOM))
  ms=$((ms % span_ms))
  sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  temps=0
  for entry in "$dir"/* "$dir"/.[!.]*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    name=$(basename "$entry")
    case "$name" in
      savedata.ini | history.ini | games.ini | journal.ini)
        sum=$(sha256sum <"$entry" | cut -d' ' -f1)
        grep -qx "$sum" "$work/versions/$name" ||
          fail "round $round (kill after $ms ms): $name is no version the game published:$(printf '\n')$(cat "$entry")"
        ;;
      savedata.ini.tmp-???????? | history.ini.tmp-???????? | games.ini.tmp-???????? | journal.ini.tmp-????????)
        temps=$((temps + 1))
        ;;
      *) fail "round $round: an unexpected file $name" ;;
    esac
  done
  [ "$temps" -le 1 ] || fail "round $round: $temps temporary files"

  expected=0
  if [ -e "$dir/savedata.ini" ]; then
    line=$(grep -m1 '^credit=' "$dir/savedata.ini" || true)
    [ -n "$line" ] && expected=${line#credit=}
  fi
  settled=none
  if [ -e "$dir/journal.ini" ]; then
    line=$(grep -m1 '^credit=' "$dir/journal.ini" || true)
    [ -n "$line" ] && settled=${line#*,}
  fi
  got=$(echo "get credit wins losses" | "$ks" --save-dir "$dir") || fail "round $round: the next launch failed"
  credit=$(sed -n 's/^credit=//p' <<<"$got")
  [ "$credit" = "$expected" ] || [ "$credit" = "$settled" ] ||
    fail "round $round: the next launch read credit=$credit, the file holds credit=$expected" \
      "and the journal's settled game credit=$settled"
  book=$(($(sed -n 's/^wins=//p' <<<"$got") + $(sed -n 's/^losses=//p' <<<"$got")))
  for f in history.ini games.ini; do
    held=0
    [ -e "$dir/$f" ] && held=$(draws "$dir/$f" | wc -l)
    [ "$held" = "$book" ] || fail "round $round (kill after $ms ms): the book holds $book games, $f $held"
    if [ -e "$dir/$f" ]; then
      sum=$(sha256sum <"$dir/$f" | cut -d' ' -f1)
      grep -qx "$sum" "$work/versions/$f" || fail "round $round: after the next launch $f is no version of the session"
    fi
  done
  if [ "$book" -gt 0 ] && [ "$(draws "$dir/history.ini")" != "$(draws "$dir/games.ini")" ]; then
    fail "round $round (kill after $ms ms): the draws of history.ini and games.ini differ"
  fi
  for entry in "$dir"/*.tmp-*; do
    [ -e "$entry" ] && fail "round $round: the next launch left $(basename "$entry")"
  done
done
echo "crash_consistency: $kills kills within ${span_ms} ms sessions, every file whole and the three agreeing"
