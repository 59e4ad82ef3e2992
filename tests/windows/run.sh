#!/usr/bin/env bash
# The Windows build under wine64, in a throwaway wine prefix, on a virtual
# display (Xvfb) when there is none, with SDL's dummy sound:
#   1. the storage and image tests (keno_win32_tests.exe);
#   2. every script case of tests/scripts through keno-script.exe and the
#      native keno-script: the same status, output, errors and files (PNGs
#      compared by their pixels); keno-script.exe's throwaway folder goes;
#   3. a second launch on a save folder in use refuses (keno-script.exe, with
#      tests/save_folder_lock.sh, and keno.exe);
#   4. one scripted game of keno.exe from the unpacked zip, in a folder and
#      with a save folder named outside the ANSI code page, and one in the
#      per-user folder; the save file must hold the settled game;
#   5. the installer: installed silently, the Start-menu entry and the
#      program there, uninstalled again.
# Usage: run.sh WIN_BUILD OUT_DIR NATIVE_KENO_SCRIPT
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"; fi
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
out=$(cd "$2" && pwd)
native=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
version=$(sed -n 's/^project(keno VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=keno-$version-win64

work=$(mktemp -d)
export WINEPREFIX=$work/wineprefix
cleanup() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "windows: $*" >&2; exit 1; }
win() { "$root/scripts/wine-run" "$@"; }
# "Z:\..." for a path of this machine.
winpath() { local p=${1//\//\\}; echo "Z:$p"; }
step() { echo "windows: $*"; }

start=$(date +%s)
win wineboot -i >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -p 2>/dev/null || true  # one server for every run below
step "wine prefix ready in $(($(date +%s) - start)) s"

# 1. The storage tests.
win "$build/keno_win32_tests.exe" --gtest_brief=1 >"$work/unit.log" 2>&1 || { cat "$work/unit.log"; fail "storage tests failed"; }
step "storage tests: $(sed -n 's/^\[  PASSED  \] //p' "$work/unit.log")"

# 2. Every script case, on both programs.
# Runs CASE with PROGRAM in a fresh save folder DIR (the same options as the
# ctest script cases); leaves status, out, err and the folder's files there.
run_case() {
  local prog=$1 case_file=$2 dir=$3
  mkdir -p "$dir/save"
  local args
  args=$(sed -n 's/^# args: //p' "$case_file" | head -n 1)
  awk -v d="$dir/save" '/^# file: /{f=d"/"$3; next} /^# end/{f=""; next} f{sub(/^# /,""); print > f}' "$case_file"
  sed "s|\$SAVE|$dir/save|g" "$case_file" >"$dir/script.ks"
  local status=0
  # shellcheck disable=SC2086
  $prog --save-dir "$dir/save" $args "$dir/script.ks" >"$dir/out" 2>"$dir/err" || status=$?
  echo "$status" >"$dir/status"
  sed -i "s|$dir/save|\$SAVE|g" "$dir/out" "$dir/err"
}
pixels() {  # the size and a digest of the RGBA pixels of a PNG
  local size digest
  size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 "$1") || return 1
  digest=$(ffmpeg -v error -i "$1" -f rawvideo -pix_fmt rgba - | sha256sum) || return 1
  echo "$size $digest"
}
cases=0
for case_file in "$root"/tests/scripts/*.ks; do
  c=$(basename "$case_file" .ks)
  run_case "$native" "$case_file" "$work/cases/$c/native"
  run_case "win $build/keno-script.exe" "$case_file" "$work/cases/$c/windows"
  for f in status out err; do
    diff -u --label "native $c $f" --label "windows $c $f" "$work/cases/$c/native/$f" "$work/cases/$c/windows/$f" ||
      fail "script case $c: the $f differs"
  done
  n=$work/cases/$c/native/save w=$work/cases/$c/windows/save
  [ "$(cd "$n" && ls -A)" = "$(cd "$w" && ls -A | grep -vx keno.lock)" ] ||
    fail "script case $c: the save folders differ: $(ls -A "$n") / $(ls -A "$w")"
  for f in $(cd "$n" && ls -A); do
    case $f in
      *.png)
        a=$(pixels "$n/$f") || fail "script case $c: cannot read $f"
        b=$(pixels "$w/$f") || fail "script case $c: cannot read the Windows $f"
        [ "$a" = "$b" ] || fail "script case $c: the pixels of $f differ ($a / $b)" ;;
      *) cmp -s "$n/$f" "$w/$f" || { diff -u "$n/$f" "$w/$f" || true; fail "script case $c: $f differs"; } ;;
    esac
  done
  cases=$((cases + 1))
done
# Without --save-dir keno-script plays in a throwaway folder, gone at its end.
echo "get denom" | win "$build/keno-script.exe" >"$work/temp.out" || fail "keno-script.exe in a throwaway folder failed"
[ "$(cat "$work/temp.out")" = "denom=1" ] || fail "keno-script.exe in a throwaway folder said: $(cat "$work/temp.out")"
left=$(find "$WINEPREFIX/drive_c/users" -maxdepth 5 -name 'keno-script-*')
[ -z "$left" ] || fail "keno-script.exe left its throwaway folder: $left"
step "script cases: $cases the same on Windows as here; the throwaway folder goes"

# 3. One launch per save folder.
printf '#!/usr/bin/env bash\nexec "%s" "%s" "$@"\n' "$root/scripts/wine-run" "$build/keno-script.exe" >"$work/keno-script"
chmod +x "$work/keno-script"
bash "$root/tests/save_folder_lock.sh" "$work/keno-script" >/dev/null || fail "keno-script.exe: the folder's lock"
# keno.exe: a first launch plays a long script; a second on the same folder refuses.
save=$work/lock-save
mkdir -p "$save"
printf 'step 3000\n' >"$work/long.ks"
SDL_AUDIODRIVER=dummy win "$build/stage/$name/keno.exe" --save-dir "$(winpath "$save")" --script "$(winpath "$work/long.ks")" \
  >/dev/null 2>&1 &
first=$!
for _ in $(seq 1200); do [ -f "$save/savedata.ini" ] && break; sleep 0.1; done  # a backstop of two minutes
[ -f "$save/savedata.ini" ] || fail "keno.exe did not start"
status=0
SDL_AUDIODRIVER=dummy win "$build/stage/$name/keno.exe" --save-dir "$(winpath "$save")" >"$work/second.out" 2>"$work/second.err" ||
  status=$?
kill "$first" 2>/dev/null || true
wait "$first" 2>/dev/null || true
[ "$status" -ne 0 ] || fail "a second keno.exe on the same folder ran"
grep -q "is in use by another launch of the game" "$work/second.err" || fail "the second keno.exe said: $(cat "$work/second.err")"
step "a second launch on a folder in use refuses (keno-script.exe, keno.exe)"

# 4. A scripted game of keno.exe as unpacked from the zip, in a folder named
# outside the ANSI code page, with such a save folder, and in the per-user folder.
unpacked="$work/J$(printf '\xc3\xb6')rg $(printf '\xe6\x97\xa5')"
mkdir -p "$unpacked"
unzip -q "$out/$name.zip" -d "$unpacked"
[ -z "$(find "$unpacked/$name" -name '*.mp3')" ] || fail "the zip holds MP3 files"
for f in keno.exe SDL2.dll SDL2_image.dll SDL2_ttf.dll SDL2_mixer.dll assets/fonts licences/SDL2.txt; do
  [ -e "$unpacked/$name/$f" ] || fail "the zip has no $f"
done
play() {  # play SAVE_FOLDER_ARGS...: one game, with only the zip's DLLs
  local status=0
  SDL_AUDIODRIVER=dummy KENO_WIN_PREFIX=$work/none timeout 300 "$root/scripts/wine-run" "$unpacked/$name/keno.exe" \
    "$@" --script "$(winpath "$root/tests/desktop/game.ks")" >"$work/game.out" 2>"$work/game.err" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/game.err"; fail "keno.exe exited with $status"; }
}
check_save() {
  [ -f "$1" ] || fail "keno.exe wrote no save file $1"
  grep -q '^ball3=' "$1" || { cat "$1"; fail "no game of three spots was settled in $1"; }
}
saves="$work/saves"
mkdir -p "$saves"
play --save-dir "$(winpath "$saves")\\S$(printf '\xc3\xa4')rge"
check_save "$saves/S$(printf '\xc3\xa4')rge/savedata.ini"
[ "$(ls -A "$saves")" = "S$(printf '\xc3\xa4')rge" ] || fail "save folders made: $(ls -A "$saves")"
play
check_save "$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Ugmarok/Keno/savedata.ini)"
step "keno.exe from the zip played and settled a game (a named save folder, the per-user folder)"

# 5. The installer, silently, and the uninstaller.
win "$out/$name-setup.exe" /S
/usr/lib/wine/wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/Ugmarok Keno"
[ -f "$installed/keno.exe" ] && [ -f "$installed/uninstall.exe" ] && [ -d "$installed/assets/art" ] ||
  fail "the installer put no game in $installed"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Ugmarok Keno.lnk"
[ -f "$link" ] || fail "the installer made no Start-menu entry"
SDL_AUDIODRIVER=dummy KENO_WIN_PREFIX=$work/none timeout 300 "$root/scripts/wine-run" "$installed/keno.exe" \
  --save-dir "$(winpath "$work/installed-save")" --script "$(winpath "$root/tests/desktop/game.ks")" >/dev/null 2>&1 ||
  fail "the installed keno.exe did not play"
check_save "$work/installed-save/savedata.ini"
win "$installed/uninstall.exe" /S
/usr/lib/wine/wineserver -w
[ ! -e "$installed" ] || fail "the uninstaller left $(ls -A "$installed")"
[ ! -e "$link" ] || fail "the uninstaller left the Start-menu entry"
step "the installer installed a game that plays and a Start-menu entry; the uninstaller removed both"
step "all passed in $(($(date +%s) - start)) s"
