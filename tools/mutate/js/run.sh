#!/usr/bin/env bash
# The mutation run of the page's code (runtime/web/*.js): StrykerJS with its
# command runner, from the lock file here, on the Node.js in PATH (Debian
# 12's 18 will do). Builds the page once into build/mutate/js, links its
# program once more with a marker where the page's code goes (glue/keno.js),
# and has Stryker run test-mutant.sh for each mutant.
#   Usage: tools/mutate/js/run.sh [FILE.js ...]   (default: every page file)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)
run=$repo/build/mutate/js
mkdir -p "$run"
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$repo" -B "$run/web-cmake" -DCMAKE_BUILD_TYPE=Release -DKENO_WEB_OUT="$run/web" >/dev/null
cmake --build "$run/web-cmake" -j"$(nproc)" 2>&1 | grep -Ev '^\[ *[0-9]+%\]|^gmake|^make' || true
[ -f "$run/web/sw.js" ] || { echo "mutate: the browser build failed" >&2; exit 1; }
# The program with the marker: the build's own link line, its --pre-js
# files (the page's code) replaced by the marker alone.
link=$run/web-cmake/runtime/web/CMakeFiles/keno_web.dir/link.txt
if [ ! -f "$run/glue/keno.js" ] || [ "$link" -nt "$run/glue/keno.js" ] || [ "$run/web/keno.wasm" -nt "$run/glue/keno.js" ]; then
  mkdir -p "$run/glue"
  echo 'globalThis.KENO_PAGE_CODE_HERE = 1;' >"$run/glue/marker.js"
  cmd=$(sed -E "s# --pre-js [^ ]+##g; s# -o [^ ]+# --pre-js $run/glue/marker.js -o $run/glue/keno.js#" "$link")
  (cd "$run/web-cmake/runtime/web" && eval "$cmd")
fi
[ -d "$here/node_modules/@stryker-mutator/core" ] && [ "$here/node_modules/.package-lock.json" -nt "$here/package-lock.json" ] ||
  npm ci --prefix "$here" --no-audit --no-fund
[ -d "$repo/tests/web/node_modules/playwright-core" ] || npm ci --prefix "$repo/tests/web" --no-audit --no-fund
# Stryker works in a folder of its own holding the page's code alone.
work=$run/work
rm -rf "$work"
mkdir -p "$work/runtime/web"
cp "$repo"/runtime/web/*.js "$work/runtime/web/"
files=("$@")
[ ${#files[@]} -gt 0 ] || files=(web.js canvas.js fetch.js sound.js storage.js tabs.js boot.js a11y.js)
mutate=$(printf '"runtime/web/%s",' "${files[@]}")
cores=$(nproc)
sed -e "s#@MUTATE@#${mutate%,}#" -e "s#@COMMAND@#bash $here/test-mutant.sh#" \
  -e "s#@CONCURRENCY@#$(( cores > 3 ? cores / 2 : 1 ))#" "$here/stryker.config.json.in" >"$work/stryker.config.json"
cd "$work"
KENO_MUTATE_PAGE_FILES="${files[*]}" KENO_MUTATE_JS=$run "$here/node_modules/.bin/stryker" run stryker.config.json
