#!/usr/bin/env bash
# The browser tests: builds the game with emscripten into DIR/web, installs
# playwright-core from the lock file when needed, and runs tests/web/*.test.mjs
# in Debian's chromium, headless, in three runs side by side, each with a
# browser of its own.   Usage: tests/web/run.sh DIR
# The build is incremental: a run after one with the same code only checks it
# (make web builds from nothing). When the build's list of files changed, the
# old site goes first, so that no file of an older build is left in it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$repo" -B "$out/web-cmake" -DCMAKE_BUILD_TYPE=Release -DKENO_WEB_OUT="$out/web" >/dev/null
if ! cmp -s "$out/web-cmake/site-files.txt" "$out/web-files.txt"; then
  rm -rf "$out/web"
  mkdir -p "$out/web"
  cp "$out/web-cmake/site-files.txt" "$out/web-files.txt"
fi
cmake --build "$out/web-cmake" -j"$(nproc)" 2>&1 | grep -Ev '^\[ *[0-9]+%\]|^gmake|^make' || true
[ -f "$out/web/sw.js" ] || { echo "run.sh: the browser build failed" >&2; exit 1; }
lock=$here/node_modules/.package-lock.json
if [ ! -d "$here/node_modules/playwright-core" ] || [ "$here/package-lock.json" -nt "$lock" ]; then
  npm ci --prefix "$here" --no-audit --no-fund
fi
cd "$here"
shards=3 pids=() status=0
for i in $(seq 1 $shards); do
  KENO_WEB_SHARD=$i/$shards KENO_WEB_DIR="$out/web" KENO_ART_DIR="$out/web-cmake/assets/art" node --test >"$out/shard-$i.log" 2>&1 &
  pids+=($!)
done
for i in $(seq 1 $shards); do
  wait "${pids[$((i - 1))]}" || status=1
  cat "$out/shard-$i.log"
done
exit $status
