#!/usr/bin/env bash
# The desktop program from outside: its command line, and the window's place
# and fullscreen mode kept in window.ini (never in savedata.ini), run
# headless with SDL's dummy video and audio.
#
# | the line                          | what it does                                  |
# |-----------------------------------|-----------------------------------------------|
# | --save-dir, --script, --lang last | "needs", status 2, one line on standard error |
# | --lang with an unknown code       | "unknown language", status 2                  |
# | --lang CODE anywhere, last too    | taken (with --version: the version, status 0) |
# | --fullscreen with --windowed      | refused, status 2                             |
# | a bad flag beside --help/--version| refused: the whole line is checked first      |
# Usage: desktop_test.sh KENO VERSION
set -uo pipefail
keno=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "desktop test: $*" >&2; failures=$((failures + 1)); }

# --help names every option; --version prints the one version.
help=$("$keno" --help) || fail "--help exits with $?"
for flag in --save-dir --fullscreen --windowed --reduce-motion --lang --script --help --version; do
  grep -q -- "$flag" <<<"$help" || fail "--help does not list $flag"
done
[ "$("$keno" --version)" = "keno $version" ] || fail "--version does not print keno $version"

# A wrong command line: exit status 2 and one line on standard error.
touch "$work/a-file"
printf 'step 1\njump\n' >"$work/bad.ks"
while IFS='|' read -r what args; do
  # shellcheck disable=SC2086
  "$keno" $args >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "$what: exit status $status, not 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: not one line on standard error: $(cat "$work/err")"
  grep -q '^keno: ' "$work/err" || fail "$what: the line does not start with keno: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "$what: printed on standard output"
done <<EOF2
--save-dir without a folder|--save-dir
unknown option|--bogus
unknown option after a good one|--windowed -x
save folder that cannot be made|--save-dir $work/a-file/save
script without a file|--script
script that cannot be read|--script $work/no-such-script
script with a bad line|--script $work/bad.ks
save folder that is a file|--save-dir $work/a-file
fullscreen and windowed|--fullscreen --windowed
a bad flag beside --version|--version --bogus
a bad flag beside --help|--bogus --help
--lang without a code|--lang
--lang without a code after a good option|--windowed --lang
an unknown language|--lang xx
an unknown language before a good option|--lang xx --windowed
--lang with an option for its code|--lang --windowed
a good language beside a bad flag|--lang de --bogus
EOF2
# The reason of each option without its value, and -h for --help.
"$keno" --save-dir 2>"$work/err"
grep -q '^keno: --save-dir needs a folder ' "$work/err" || fail "--save-dir alone: $(cat "$work/err")"
"$keno" --script 2>"$work/err"
grep -q '^keno: --script needs a file ' "$work/err" || fail "--script alone: $(cat "$work/err")"
[ "$("$keno" -h)" = "$("$keno" --help)" ] || fail "-h does not print the help"
"$keno" --windowed --lang 2>"$work/err"
grep -q '^keno: --lang needs a language code ' "$work/err" || fail "--lang last: $(cat "$work/err")"
"$keno" --lang xx --windowed 2>"$work/err"
grep -q '^keno: unknown language xx ' "$work/err" || fail "--lang xx: $(cat "$work/err")"
# A good code is taken wherever it stands, the last argument too.
for args in "--version --lang de" "--lang pt-BR --version" "--version --lang en"; do
  # shellcheck disable=SC2086
  out=$("$keno" $args 2>"$work/err") || fail "$args: exit status $?: $(cat "$work/err")"
  [ "$out" = "keno $version" ] || fail "$args: $out"
done
"$keno" --save-dir "$work/a-file" 2>"$work/err"
grep -qx "keno: the save folder $work/a-file is a file, not a folder" "$work/err" ||
  fail "a save folder that is a file: $(cat "$work/err")"
[ -e "$work/a-file/save" ] && fail "made a folder under a file"

# F11 switches to fullscreen and Alt+Enter back; the last switch is kept in
# window.ini, and savedata.ini holds nothing of the window.
run() { # SAVE_DIR SCRIPT_TEXT [OPTIONS...]
  local dir=$1 text=$2
  shift 2
  printf '%b' "$text" >"$work/run.ks"
  "$keno" --save-dir "$dir" --script "$work/run.ks" "$@" 2>"$work/err" || fail "run $*: exit $?: $(cat "$work/err")"
}
ini() { sed -n "s/^$2=//p" "$1/window.ini"; }
save=$work/save
run "$save" 'step 2\nkey f11\nstep 2\n'
[ "$(ini "$save" fullscreen)" = 1 ] || fail "F11 did not keep fullscreen=1: $(cat "$save/window.ini")"
run "$save" 'step 2\nkey alt+enter\nstep 2\n'
[ "$(ini "$save" fullscreen)" = 0 ] || fail "Alt+Enter did not keep fullscreen=0: $(cat "$save/window.ini")"
grep -qi 'window\|fullscreen\|width' "$save/savedata.ini" && fail "savedata.ini holds the window: $(cat "$save/savedata.ini")"

# The keyboard alone, with reduced motion: Tab rings PLAY on the title and
# Enter presses it, so the statistics screen grants the starting gift.
kb=$work/keyboard
run "$kb" 'step 2\nkey tab\nstep 1\nkey enter\nstep 5\n' --reduce-motion
grep -q '^credit=100$' "$kb/savedata.ini" || fail "Tab and Enter did not press PLAY: $(cat "$kb/savedata.ini")"

# --fullscreen starts fullscreen for this launch only; switched in it, the
# switch is kept.
run "$save" 'step 2\n' --fullscreen
[ "$(ini "$save" fullscreen)" = 0 ] || fail "--fullscreen was kept without a switch"
run "$save" 'step 2\nkey f11\nstep 2\n' --fullscreen
[ "$(ini "$save" fullscreen)" = 0 ] || fail "F11 after --fullscreen did not keep the window"
run "$save" 'step 2\nkey f11\nstep 2\n' --windowed
[ "$(ini "$save" fullscreen)" = 1 ] || fail "F11 after --windowed did not keep fullscreen"

# The window comes back at its size and place; a size larger than the
# display (the dummy display is 1024x768) is cut down to it.
printf '[window]\nwidth=900\nheight=600\nx=20\ny=30\nfullscreen=0\n' >"$save/window.ini"
run "$save" 'step 2\n'
[ "$(ini "$save" width)x$(ini "$save" height)+$(ini "$save" x)+$(ini "$save" y)" = "900x600+20+30" ] ||
  fail "the window did not keep its place: $(cat "$save/window.ini")"
printf '[window]\nwidth=5000\nheight=4000\n' >"$save/window.ini"
run "$save" 'step 2\n'
[ "$(ini "$save" width)x$(ini "$save" height)" = "1024x768" ] ||
  fail "a window larger than the display was not fitted to it: $(cat "$save/window.ini")"

# On a real X server (Xvfb, which picks a free display itself) the window
# comes back from fullscreen at the size and place it had, and keeps them.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done  # a backstop of a minute
if [ -s "$work/display" ]; then
  x11=$work/x11
  mkdir "$x11"
  printf '[window]\nwidth=900\nheight=600\nx=20\ny=30\n' >"$x11/window.ini"
  # The libraries SDL loads for X (D-Bus, the GL driver) keep memory to the
  # end, which a leak check under the sanitizers would take for the game's;
  # the runs on the dummy driver above keep it.
  for keys in 'key f11\nstep 30\nkey alt+enter' 'key f11' 'key f11'; do
    DISPLAY=:$(cat "$work/display") SDL_VIDEODRIVER=x11 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
      run "$x11" "step 30\n$keys\nstep 30\n"
  done
  [ "$(ini "$x11" width)x$(ini "$x11" height)+$(ini "$x11" x)+$(ini "$x11" y)" = "900x600+20+30" ] ||
    fail "on X the window did not come back from fullscreen at its place: $(cat "$x11/window.ini")"
  [ "$(ini "$x11" fullscreen)" = 0 ] || fail "on X the last switch was not kept: $(cat "$x11/window.ini")"
else
  fail "Xvfb did not start"
fi
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null

# A window file that cannot be read: one line that names it, and it is left
# as it is.
mkdir -p "$work/unreadable/window.ini"
run "$work/unreadable" 'step 2\n'
[ "$(cat "$work/err")" = "keno: cannot read the window file $work/unreadable/window.ini: Is a directory; the window opens at its default place, and the file is left as it is" ] ||
  fail "an unreadable window file: $(cat "$work/err")"
[ -d "$work/unreadable/window.ini" ] || fail "the unreadable window file was written over"

# The browser that the Website button starts inherits no file of the game's:
# only its standard input, output and error are open in it.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<EOF3
#!/bin/sh
exec ls -l /proc/self/fd >"$work/fds"
EOF3
chmod +x "$work/bin/xdg-open"
PATH="$work/bin:$PATH" run "$save" 'step 5\ntouch 580 510\nstep 30\n'
for _ in $(seq 600); do [ -s "$work/fds" ] && break; sleep 0.1; done
[ -s "$work/fds" ] || fail "the Website button started no browser"
# ls itself has the folder it lists open, and its output file is fd 1.
extra=$(grep -E ' [0-9]+ -> ' "$work/fds" | grep -Ev ' [012] -> |/proc/[0-9]+/fd$' || true)
[ -z "$extra" ] || fail "the browser inherited: $extra"

# The back key on the title screen quits before the script ends.
run "$save" 'back\nstep 100000000\n'

[ "$failures" -eq 0 ] || exit 1
echo "desktop test: passed"
