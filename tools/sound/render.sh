#!/usr/bin/env bash
# Makes one of the game's sounds: renders its ABC source (if it has one) with
# the sound font, cuts and levels it with keno-sound, encodes it as Ogg Vorbis
# (desktop) and MP3 (browser), and measures the Ogg file as the decoder gives
# it back for the game's sound table.
#
#   render.sh TOOL SOUNDFONT NAME KIND SOURCE WORK_DIR OUT_DIR [LUFS]
#
# KIND is music (SOURCE is its ABC file, LUFS its loudness) or effect (SOURCE is
# its ABC file, or "-" when the effect is synthesised by keno-sound alone).
#
# With KENO_SOUND_CACHE set to a folder (and KENO_SOUND_TOOLS to the versions
# of the tools and the sound font), the sound is taken from it when the same
# source was made by the same recipe and tools before (by another build
# folder, say), and put there otherwise: keyed by this script, keno-sound's
# source, the sound's source, its name, kind and loudness, and the tools.
set -euo pipefail
tool=$1 font=$2 name=$3 kind=$4 src=$5 work=$6 out=$7 level=${8:-}
mkdir -p "$work" "$out"
cache=${KENO_SOUND_CACHE:-}
if [ -n "$cache" ]; then
  here=$(cd "$(dirname "$0")" && pwd)
  key=$( {
    echo "$name $kind $level ${KENO_SOUND_TOOLS:-}"
    cat "$0" "$here/keno_sound.cpp" "$here/loudness.hpp"
    if [ "$src" != "-" ]; then cat "$src"; fi
  } | sha256sum | cut -c1-32)
  kept=$cache/$key
  if [ -f "$kept/$name.ogg" ] && [ -f "$kept/$name.mp3" ] && [ -f "$kept/$name.info" ]; then
    cp "$kept/$name.ogg" "$out/$name.ogg.part"
    cp "$kept/$name.mp3" "$out/$name.mp3.part"
    cp "$kept/$name.info" "$work/$name.info.part"
    mv "$out/$name.ogg.part" "$out/$name.ogg"
    mv "$out/$name.mp3.part" "$out/$name.mp3"
    mv "$work/$name.info.part" "$work/$name.info"
    exit 0
  fi
fi
log=$work/$name.log
: >"$log"
run() {
  if ! "$@" >>"$log" 2>&1; then
    echo "render.sh: $name: $* failed:" >&2
    cat "$log" >&2
    exit 1
  fi
}

raw=
if [ "$src" != "-" ]; then
  raw=$work/$name.raw.wav
  run abc2midi "$src" -o "$work/$name.mid"
  run fluidsynth -q -n -i -r 44100 -O float -T wav -F "$raw" "$font" "$work/$name.mid"
fi

if [ "$kind" = music ]; then
  run "$tool" loop "$raw" "$src" "$level" "$work/$name.wav" "$work/$name.web.wav"
  web=$work/$name.web.wav
  # Measured on the two tracks (noise of the decoded file under 15 kHz
  # against the track): q2 keeps it 23.5 and 25.1 dB under the music at
  # 0.75 and 0.69 MB, q4 27.6 and 29.2 dB at 1.01 and 0.94 MB. Quiet music
  # under the game's sounds does not need more, and q2 keeps the package
  # within its 6 MB.
  quality=2
  # The browser's MP3 at LAME's VBR -V6 (about 82 kbit/s): the same measure
  # puts its noise 23.3 and 26.5 dB under the music at 0.80 and 0.67 MB,
  # about the desktop's q2 Ogg, at the loudness of -V4 (-32.0 and -31.9
  # LUFS); -V4 was 28.1 and 32.1 dB at 1.13 and 0.98 MB, the largest files
  # of a phone's first visit.
  mp3_quality=6
else
  run "$tool" effect "$name" "$work/$name.wav" $raw
  web=$work/$name.wav
  quality=5
  mp3_quality=4
fi

run oggenc -Q -q "$quality" -o "$out/$name.ogg.part" "$work/$name.wav"
run ffmpeg -nostdin -v error -y -i "$web" -c:a libmp3lame -q:a "$mp3_quality" -f mp3 "$out/$name.mp3.part"
run oggdec -Q -o "$work/$name.check.wav" "$out/$name.ogg.part"
"$tool" info "$name" "$work/$name.check.wav" "$kind" >"$work/$name.info.part"
if [ -n "$cache" ]; then
  # Made beside the cache's entry and moved in whole, so that a build running
  # at the same time never takes half of one.
  mkdir -p "$cache"
  tmp=$(mktemp -d "$cache/.make.XXXXXX")
  cp "$out/$name.ogg.part" "$tmp/$name.ogg"
  cp "$out/$name.mp3.part" "$tmp/$name.mp3"
  cp "$work/$name.info.part" "$tmp/$name.info"
  mv -T "$tmp" "$kept" 2>/dev/null || rm -rf "$tmp"
fi
mv "$out/$name.ogg.part" "$out/$name.ogg"
mv "$out/$name.mp3.part" "$out/$name.mp3"
mv "$work/$name.info.part" "$work/$name.info"
