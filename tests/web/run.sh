#!/usr/bin/env bash
# The browser tests: builds the game with emscripten into DIR/web, installs
# playwright-core from the lock file when needed, and runs tests/web/*.test.mjs
# in Debian's chromium, headless, in three or more runs side by side, each with a
# browser of its own.   Usage: tests/web/run.sh DIR
# The build is incremental: a run after one with the same code only checks it
# (make web builds from nothing). When the build's list of files changed, the
# old site goes first, so that no file of an older build is left in it.
# With KENO_WEB_SERVER=tls the tests run against the real server instead
# (scripts/serve-tls: nginx, HTTP/2 over TLS with a certificate made for the
# run), started here on a free port; they get its address in KENO_WEB_BASE,
# its certificate in KENO_WEB_CA and its key's SHA-256 in KENO_WEB_SPKI (for
# chromium's --ignore-certificate-errors-spki-list).
# KENO_WEB_BUILD=only builds (and installs the driver) without testing;
# KENO_WEB_BUILD=skip tests the build already there, so that runs against
# both servers can go side by side after one build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
export NODE_PATH=/usr/share/nodejs
build=${KENO_WEB_BUILD:-}
case $build in
'' | only | skip) ;;
*)
  echo "run.sh: KENO_WEB_BUILD is only, skip or unset, not $build" >&2
  exit 2
  ;;
esac
if [ "$build" = skip ]; then
  [ -f "$out/web/sw.js" ] || { echo "run.sh: no browser build in $out/web" >&2; exit 1; }
else
# Configured once; after that the build tree's own check configures again
# only when a file CMake read has changed (a second of work saved a run).
if [ -f "$out/web-cmake/CMakeCache.txt" ] && [ -f "$out/web-cmake/Makefile" ]; then
  make -s -C "$out/web-cmake" cmake_check_build_system >/dev/null
else
  emcmake cmake -S "$repo" -B "$out/web-cmake" -DCMAKE_BUILD_TYPE=Release -DKENO_WEB_OUT="$out/web" >/dev/null
fi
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
fi
[ "$build" != only ] || exit 0
cd "$here"
logs=shard files=()
case ${KENO_WEB_SERVER:-} in
'') ;;
tls)
  bash "$repo/scripts/install-deps" browser
  port=$(node -e "const s = require('net').createServer().listen(0, '127.0.0.1', () => { console.log(s.address().port); s.close(); })")
  state=$out/serve-tls
  bash "$repo/scripts/serve-tls" "$out/web" "$port" 127.0.0.1 "$state" >"$out/serve-tls.log" 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
  export KENO_WEB_BASE=https://localhost:$port/ KENO_WEB_CA=$state/cert.pem
  # Until it answers (or has ended); the minute is only a backstop.
  if ! node -e "
    const [base, ca, pid] = process.argv.slice(1);
    const end = Date.now() + 60000;
    const up = () => { try { process.kill(Number(pid), 0); return true; } catch { return false; } };
    const ask = () => require('https').get(base, { ca: require('fs').readFileSync(ca) }, (r) => process.exit(r.statusCode === 200 ? 0 : 1))
      .on('error', () => (Date.now() < end && up() ? setTimeout(ask, 100) : process.exit(1)));
    const wait = () => (require('fs').existsSync(ca) ? ask() : Date.now() < end && up() ? setTimeout(wait, 100) : process.exit(1));
    wait();" "$KENO_WEB_BASE" "$KENO_WEB_CA" "$server"; then
    cat "$out/serve-tls.log" >&2
    echo "run.sh: the server did not start" >&2
    exit 1
  fi
  KENO_WEB_SPKI=$(cat "$state/spki.txt")
  export KENO_WEB_SPKI
  logs=shard-tls
  # What the server sends, and the page's own tests over it (the tests of
  # the loading start servers of their own, and those on a plain http
  # address use web.test.mjs's own server: both are left to the other run).
  files=(server.test.mjs web.test.mjs)
  ;;
*)
  echo "run.sh: KENO_WEB_SERVER is tls or unset, not $KENO_WEB_SERVER" >&2
  exit 2
  ;;
esac
# Three runs side by side, more on a machine with the cores for them (half
# of them, at most eight): each run's tests mostly wait on its pages.
cores=$(nproc)
shards=$((cores / 2))
[ "$shards" -ge 3 ] || shards=3
[ "$shards" -le 8 ] || shards=8
shards=${KENO_WEB_SHARDS:-$shards}
pids=() status=0
for i in $(seq 1 $shards); do
  KENO_WEB_SHARD=$i/$shards KENO_WEB_DIR="$out/web" KENO_ART_DIR="$out/web-cmake/assets/art" node --test "${files[@]}" >"$out/$logs-$i.log" 2>&1 &
  pids+=($!)
done
for i in $(seq 1 $shards); do
  wait "${pids[$((i - 1))]}" || status=1
  cat "$out/$logs-$i.log"
done
exit $status
