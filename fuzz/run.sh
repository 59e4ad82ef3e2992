#!/usr/bin/env bash
# Runs the built fuzz targets side by side, each for SECONDS from its corpus
# in fuzz/corpus (new inputs go to BUILD/corpus-NAME; the repository's corpus
# is only read). Any report fails the run; each target's log is BUILD/NAME.log.
# Usage: fuzz/run.sh BUILD SECONDS NAME...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
declare -A pid
for f in "$@"; do
  mkdir -p "$build/corpus-$f" "$build/reports-$f"
  echo "fuzz: $f for $seconds s"
  (cd "$build/reports-$f" && exec "$build/fuzz_$f" -max_total_time="$seconds" -print_final_stats=1 \
    -dict="$here/ini.dict" "$build/corpus-$f" "$here/corpus/$f") >"$build/$f.log" 2>&1 &
  pid[$f]=$!
done
failed=0
for f in "$@"; do
  if wait "${pid[$f]}"; then
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done)|cov: [0-9]+' "$build/$f.log" | tail -n 4 | sed "s/^/$f: /"
  else
    tail -n 60 "$build/$f.log"
    echo "fuzz: $f failed, see $build/$f.log" >&2
    failed=1
  fi
done
exit "$failed"
