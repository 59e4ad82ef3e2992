#!/usr/bin/env bash
# keno-script's command line: each wrong one exits 2 with its reason and the
# usage on standard error; "-" and no script read standard input; -h and
# --help print the usage.
#
# | the line                         | what it does                                   |
# |----------------------------------|------------------------------------------------|
# | --save-dir, --seed, --platform   | without their value: "needs", status 2         |
# | a bad seed or platform code      | "bad seed", "bad platform code", status 2      |
# | -x, --bogus                      | "unknown option", status 2                     |
# | two scripts                      | "only one script can be given", status 2       |
# | -, or no script                  | standard input                                 |
# | -h, --help                       | the usage on standard output, status 0         |
set -uo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "script options: $*" >&2; exit 1; }
printf 'get bet\n' >"$work/a.ks"
while IFS='|' read -r args why; do
  # shellcheck disable=SC2086
  "$bin" $args </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "$args: exit status $status, not 2"
  [ "$(head -n 1 "$work/err")" = "keno-script: $why" ] || fail "$args: $(head -n 1 "$work/err"), not keno-script: $why"
  [ -s "$work/out" ] && fail "$args: printed on standard output"
done <<LINES
--save-dir|--save-dir needs a directory
--seed|--seed needs a number
--platform|--platform needs a code
--seed x|bad seed: x
--platform 1.5|bad platform code: 1.5
-x|unknown option -x
--bogus $work/a.ks|unknown option --bogus
$work/a.ks $work/a.ks|only one script can be given
$work/no-such.ks|cannot read $work/no-such.ks
LINES
for args in "-" ""; do
  # shellcheck disable=SC2086
  out=$(printf 'get bet\n' | "$bin" $args) || fail "'$args': exit status $?"
  [ "$out" = "bet=0" ] || fail "'$args' does not read standard input: $out"
done
for args in -h --help; do
  out=$("$bin" "$args") || fail "$args: exit status $?"
  [ "$out" = "usage: keno-script [--save-dir DIR] [--seed N] [--platform CODE] [--lang CODE] [SCRIPT]" ] || fail "$args: $out"
done
exit 0
