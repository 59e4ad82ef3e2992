#!/usr/bin/env bash
# The mutation run of the page's code (runtime/web/*.js): StrykerJS with its
# command runner, from the lock file here, on the Node.js in PATH (Debian
# 12's 18 will do), which runs test-mutant.sh for each mutant.
#   Usage: tools/mutate/js/run.sh [FILE.js ...]
# By default the files with a test in Node alone (the "node" lines of
# tests.txt), against those tests only: minutes. With KENO_MUTATE_BROWSER=1
# (default: every page file) the browser tests too, for each mutant the Node
# test leaves: builds the page once into build/mutate/js and links its
# program once more with a marker where the page's code goes (glue/keno.js);
# some 20 s a mutant.
# KENO_MUTATE_SAMPLE=N mutates N ranges of each file alone, not the whole
# file: the file's lines that hold code cut in N slices of even length, and
# in each a range of KENO_MUTATE_SPAN (default 3) of those lines, placed in
# its slice by a fixed seed (KENO_MUTATE_SEED, default 1), so that a run
# repeats mutant for mutant. KENO_MUTATE_JOBS: the runners side by side.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)
run=$repo/build/mutate/js
mkdir -p "$run"
export NODE_PATH=/usr/share/nodejs
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  if [ "${KENO_MUTATE_BROWSER:-}" = 1 ]; then
    files=(web.js canvas.js fetch.js sound.js storage.js tabs.js boot.js a11y.js)
  else
    mapfile -t files < <(awk '$1 == "node" { print $2 }' "$here/tests.txt")
  fi
fi
if [ "${KENO_MUTATE_BROWSER:-}" != 1 ]; then
  for f in "${files[@]}"; do
    awk -v f="$f" '$1 == "node" && $2 == f { found = 1 } END { exit !found }' "$here/tests.txt" ||
      { echo "mutate: $f has no test in Node alone; KENO_MUTATE_BROWSER=1 runs the browser tests on it" >&2; exit 2; }
  done
else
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
  [ -d "$repo/tests/web/node_modules/playwright-core" ] || npm ci --prefix "$repo/tests/web" --no-audit --no-fund
fi
[ -d "$here/node_modules/@stryker-mutator/core" ] && [ "$here/node_modules/.package-lock.json" -nt "$here/package-lock.json" ] ||
  npm ci --prefix "$here" --no-audit --no-fund
# Stryker works in a folder of its own holding the page's code alone.
work=$run/work
rm -rf "$work"
mkdir -p "$work/runtime/web"
cp "$repo"/runtime/web/*.js "$work/runtime/web/"
if [ -n "${KENO_MUTATE_SAMPLE:-}" ]; then
  mapfile -t ranges < <(python3 - "$repo/runtime/web" "$KENO_MUTATE_SAMPLE" "${KENO_MUTATE_SPAN:-3}" "${KENO_MUTATE_SEED:-1}" "${files[@]}" <<'EOF'
import random, sys
folder, n, span, seed, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5:]
for f in files:
    with open(f"{folder}/{f}") as src:
        code = [i + 1 for i, line in enumerate(src)
                if line.strip() and not line.strip().startswith(("//", "/*", "*"))]
    rng = random.Random(f"{seed}:{f}")
    for k in range(min(n, len(code))):
        part = code[k * len(code) // n:(k + 1) * len(code) // n]
        lines = part[rng.randrange(max(1, len(part) - span + 1)):][:span]
        print(f"runtime/web/{f}:{lines[0]}-{lines[-1]}")
EOF
  )
  echo "mutate: the sample's ranges: ${ranges[*]}"
  mutate=$(printf '"%s",' "${ranges[@]}")
else
  mutate=$(printf '"runtime/web/%s",' "${files[@]}")
fi
# A browser a runner for the browser tests; Node alone, a runner a core.
cores=$(nproc)
# A mutant that loops for ever is stopped at three times the first run's
# time and this (ms) more.
concurrency=$cores timeout=5000
[ "${KENO_MUTATE_BROWSER:-}" = 1 ] && concurrency=$(( cores > 3 ? cores / 2 : 1 )) timeout=60000
concurrency=${KENO_MUTATE_JOBS:-$concurrency}
command -v npm >/dev/null || { echo "mutate: StrykerJS comes from npm, which is missing (scripts/install-deps browser)" >&2; exit 1; }
sed -e "s#@MUTATE@#${mutate%,}#" -e "s#@COMMAND@#bash $here/test-mutant.sh#" \
  -e "s#@CONCURRENCY@#$concurrency#" -e "s#@TIMEOUT@#$timeout#" "$here/stryker.config.json.in" >"$work/stryker.config.json"
cd "$work"
# Each mutant's outcome as it comes (test-mutant.sh), for a run cut short.
rm -f "$run/outcomes.txt"
KENO_MUTATE_PAGE_FILES="${files[*]}" KENO_MUTATE_JS=$run "$here/node_modules/.bin/stryker" run stryker.config.json
