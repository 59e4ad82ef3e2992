#!/usr/bin/env bash
# Configuring a build folder again leaves the files made while configuring
# (the fonts, their measures, the table of words) as they were, so that the
# code built on them is not rebuilt; a changed input makes its file again.
# Usage: configure_again.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "configure_again: $*" >&2; exit 1; }
# A copy of the inputs the made files come from, so that one can be touched.
src=$work/src
mkdir -p "$src"
# The tracked files when the tree is a git checkout of its own, else every
# file outside build/ (a copy of the tree inside another checkout lists none).
if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
  (cd "$root" && git ls-files -z)
else
  (cd "$root" && find . -type f -not -path './build/*' -not -path '*/node_modules/*' -print0)
fi | (cd "$root" && xargs -0 cp --parents -t "$src")
configure() { cmake -S "$src" -B "$work/b" -DKENO_TESTS=OFF >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "cmake failed"; }; }
made=(assets/fonts/Lato-Regular.ttf generated/assets/font_metrics.hpp generated/assets/words_table.hpp)
stamps() { (cd "$work/b" && stat -c '%n %y' "${made[@]}"); }
configure
before=$(stamps)
configure
[ "$(stamps)" = "$before" ] || { diff <(echo "$before") <(stamps) >&2; fail "configuring again made files again"; }
touch "$src/assets/words.txt"
configure
after=$(stamps)
[ "$(grep words_table <<<"$after")" != "$(grep words_table <<<"$before")" ] || fail "a newer words.txt did not make the table again"
[ "$(grep font_metrics <<<"$after")" = "$(grep font_metrics <<<"$before")" ] || fail "a newer words.txt made the font measures again"
echo "configure_again: configuring again made nothing again; a newer input made only its own file"
