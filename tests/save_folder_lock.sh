#!/usr/bin/env bash
# Two launches on one save folder: the second says so in one line on standard
# error and exits non-zero; the lock goes with the first launch, also when it
# is killed with SIGKILL.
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
for _ in $(seq 200); do grep -q '^denom=1$' "$work/first.out" && break; sleep 0.05; done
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
echo "save_folder_lock: ok"
