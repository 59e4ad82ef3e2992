#!/usr/bin/env bash
# Runs one script case: CASE.ks through keno-script, its output compared
# with CASE.out and its standard error with CASE.err (empty when there is no
# such file; "$SAVE" in it stands for the save directory). A line
# "# args: ..." in the script gives keno-script's options; "# status: N" the
# exit status expected (default 0); "# show-file:
# NAME" appends the save directory's file NAME to the output compared;
# "# png: NAME" appends "png NAME W H", the size of a PNG the script wrote
# into the save directory (scripts name it there as $SAVE/NAME).
set -uo pipefail
bin=$1
case_file=$2
expected=${case_file%.ks}.out
args=$(sed -n 's/^# args: //p' "$case_file" | head -n 1)
want_status=$(sed -n 's/^# status: //p' "$case_file" | head -n 1)
want_status=${want_status:-0}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A "# file: NAME" block up to "# end" seeds the save directory.
awk -v d="$dir" '/^# file: /{f=d"/"$3; next} /^# end/{f=""; next} f{sub(/^# /,""); print > f}' "$case_file"
# shellcheck disable=SC2086
sed "s|\$SAVE|$dir|g" "$case_file" >"$dir/script.ks"
"$bin" --save-dir "$dir" $args "$dir/script.ks" >"$dir/actual" 2>"$dir/stderr"
status=$?
for f in $(sed -n 's/^# show-file: //p' "$case_file"); do
  echo "== $f ==" >>"$dir/actual"
  cat "$dir/$f" >>"$dir/actual"
done
for f in $(sed -n 's/^# png: //p' "$case_file"); do
  if [ "$(head -c 8 "$dir/$f" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    echo "$f is not a PNG"; exit 1
  fi
  w=$(od -An -tu1 -j16 -N4 "$dir/$f" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  h=$(od -An -tu1 -j20 -N4 "$dir/$f" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  echo "png $f $w $h" >>"$dir/actual"
done
if [ "$status" -ne "$want_status" ]; then
  echo "exit status $status, expected $want_status"; cat "$dir/stderr"; exit 1
fi
if ! diff -u "$expected" "$dir/actual"; then exit 1; fi
expected_err=${case_file%.ks}.err
if [ -f "$expected_err" ]; then
  sed "s|\$SAVE|$dir|g" "$expected_err" >"$dir/expected_err"
else
  : >"$dir/expected_err"
fi
if ! diff -u --label "standard error expected" --label "standard error" "$dir/expected_err" "$dir/stderr"; then exit 1; fi
