#!/usr/bin/env bash
# Stryker's command: runs in its sandbox, which holds runtime/web/*.js with
# every mutant in. A file with a test in Node alone (the "node" lines of
# tests.txt beside this script) has it run first, on the sandbox's code: a
# mutant it catches is caught in a second. Then, with KENO_MUTATE_BROWSER=1
# (or for a file without such a test), the browser tests: puts the page's
# code (with the mutant Stryker names in __STRYKER_ACTIVE_MUTANT__ switched
# on) into this sandbox's copy of the built site, and runs the browser tests
# that use the file the mutant is in; every test for the first run, which
# has no mutant. KENO_MUTATE_JS is the run's folder (tools/mutate/js/run.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)
run=$KENO_MUTATE_JS
id=${__STRYKER_ACTIVE_MUTANT__:-}
# The file the mutant is in; for the first run, which has no mutant, the
# run's one file (KENO_MUTATE_PAGE_FILES) or none (all of them).
file=
if [ -n "$id" ]; then
  file=$(basename "$(grep -l "stryMutAct_9fa48(\"$id\")" runtime/web/*.js | head -1)")
elif [ "$(wc -w <<<"${KENO_MUTATE_PAGE_FILES:-}")" = 1 ]; then
  file=${KENO_MUTATE_PAGE_FILES}
fi
# The tests in Node alone: the mutant's file's, or (first run) every one of
# the run's files'.
node_tests=()
for f in ${file:-${KENO_MUTATE_PAGE_FILES:-}}; do
  t=$(awk -v f="$f" '$1 == "node" && $2 == f { print $3 }' "$here/tests.txt")
  [ -n "$t" ] && [[ " ${node_tests[*]} " != *" $t "* ]] && node_tests+=("$t")
done
for t in "${node_tests[@]}"; do
  KENO_PAGE_SRC=$PWD/runtime/web node "$repo/$t" >"$PWD/.node-test.log" 2>&1 || { cat "$PWD/.node-test.log"; exit 1; }
done
[ "${KENO_MUTATE_BROWSER:-}" != 1 ] && [ ${#node_tests[@]} -gt 0 ] && exit 0
# Each of Stryker's runners side by side has a site of its own: the first
# one no other run holds.
for n in $(seq 0 63); do
  if mkdir "$PWD/.site-$n.lock" 2>/dev/null; then
    site=$PWD/.site-$n
    trap 'rmdir "$site.lock"' EXIT
    break
  fi
done
if [ ! -f "$site/index.html" ]; then
  rm -rf "$site"
  cp -r "$run/web" "$site"
fi
node "$here/splice.mjs" "$run/glue/keno.js" "$run/web-cmake/page_words.js" runtime/web "$site" $id
# The service worker's list of files and their hashes, for this keno.js.
cmake -DOUT="$site" -DTEMPLATE="$repo/app/web/sw.js.in" -P "$repo/runtime/web/service_worker.cmake"
files=() pattern=
if [ -n "$file" ]; then
  line=$(grep "^$file " "$here/tests.txt")
  read -r _ tfile pattern <<<"$line"
  IFS=, read -ra files <<<"$tfile"
else
  for tfile in $(grep -v '^#\|^node ' "$here/tests.txt" | cut -d' ' -f2 | tr , '\n' | sort -u); do files+=("$tfile"); done
fi
# Stryker runs on Node.js 18 and up, but the tests' playwright-core wants 20
# or later: the first such node of PATH's and the system's.
tnode=node
for n in node /usr/bin/node /usr/local/bin/node; do
  if command -v "$n" >/dev/null && [ "$("$n" -p 'process.versions.node.split(".")[0]')" -ge 20 ]; then
    tnode=$n
    break
  fi
done
cd "$repo/tests/web"
export NODE_PATH=/usr/share/nodejs KENO_WEB_DIR=$site KENO_ART_DIR=$run/web-cmake/assets/art
# The page's waits take a few seconds here: a mutant that stops the page
# fails its tests after 30 s, not the tests' own two minutes.
export KENO_WEB_BACKSTOP_MS=${KENO_WEB_BACKSTOP_MS:-30000}
args=(--test --test-reporter=tap)
[ -n "$pattern" ] && args+=(--test-name-pattern="$pattern")
# A mutant is caught at its first failing test: the run stops there (in a
# process group of its own, its browsers with it) instead of going on
# through every test the broken page fails.
log=$site.log
# Each mutant's outcome, a line in the run's folder (the run's own table
# comes only at its end): "ID FILE started", then "ID FILE caught|survived"
# (a mutant Stryker stops for its time has no second line).
[ -n "$id" ] && echo "$id $file started" >>"$run/outcomes.txt"
# One test file after another: node --test gives a file's results as they
# come only when it runs that file alone.
status=0
for tfile in "${files[@]}"; do
  setsid "$tnode" "${args[@]}" "$tfile" >"$log" 2>&1 &
  tests=$!
  while kill -0 "$tests" 2>/dev/null; do
    if grep -q '^ *not ok' "$log"; then
      kill -- "-$tests" 2>/dev/null || true
      wait "$tests" || true
      cat "$log"
      [ -n "$id" ] && echo "$id $file caught" >>"$run/outcomes.txt"
      exit 1
    fi
    sleep 1
  done
  wait "$tests" || status=$?
  cat "$log"
  [ "$status" = 0 ] || break
done
[ -n "$id" ] && echo "$id $file $([ "$status" = 0 ] && echo survived || echo caught)" >>"$run/outcomes.txt"
exit "$status"
