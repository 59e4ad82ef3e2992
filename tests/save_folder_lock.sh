#!/usr/bin/env bash
# Two launches on one save folder: the second says so in one line on standard
# error and exits non-zero; the lock goes with the first launch, also when it
# is killed with SIGKILL. A save folder that is a file is one line and exit 2,
# and the warnings of keno-script carry its own name.
# Usage: save_folder_lock.sh KENO_SCRIPT
set -euo pipefail
ks=$1
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "save_folder_lock: $*" >&2; exit 1; }

mkfifo "$work/in"
"$ks" --save-dir "$work/save" <"$work/in" >"$work/first.out" 2>&1 &
pid=$!
exec 3>"$work/in"  # the first launch waits for more commands
echo "get denom" >&3
for _ in $(seq 1200); do grep -q '^denom=1$' "$work/first.out" && break; sleep 0.05; done  # a backstop of a minute
grep -q '^denom=1$' "$work/first.out" || fail "the first launch did not start: $(cat "$work/first.out")"

status=0
echo "get denom" | "$ks" --save-dir "$work/save" >"$work/second.out" 2>"$work/second.err" || status=$?
[ "$status" -ne 0 ] || fail "a second launch on the same folder ran"
[ "$(wc -l <"$work/second.err")" -eq 1 ] || fail "the second launch said: $(cat "$work/second.err")"
grep -q "in use by another launch" "$work/second.err" || fail "the second launch said: $(cat "$work/second.err")"
[ ! -s "$work/second.out" ] || fail "the second launch ran commands"

kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=
exec 3>&-
out=$(echo "get denom" | "$ks" --save-dir "$work/save") || fail "no launch after the first was killed"
[ "$out" = "denom=1" ] || fail "after the kill: $out"
touch "$work/a-file"
status=0
echo "get denom" | "$ks" --save-dir "$work/a-file" >"$work/file.out" 2>"$work/file.err" || status=$?
[ "$status" -eq 2 ] || fail "a save folder that is a file: exit status $status"
[ "$(cat "$work/file.err")" = "keno-script: the save folder $work/a-file is a file, not a folder" ] ||
  fail "a save folder that is a file: $(cat "$work/file.err")"
[ ! -s "$work/file.out" ] || fail "a save folder that is a file ran commands"

mkdir -p "$work/odd/savedata.ini"
echo "get denom" | "$ks" --save-dir "$work/odd" >/dev/null 2>"$work/odd.err" || fail "an unreadable save stopped the launch"
grep -q '^keno-script: cannot read the save file ' "$work/odd.err" || fail "the warning reads: $(cat "$work/odd.err")"
echo "save_folder_lock: ok"
