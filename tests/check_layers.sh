#!/usr/bin/env bash
# Each folder of the game includes only its own layer and those below it:
#   runtime < assets < core < table < engine,  core < screens,  core < theme,
#   everything < game < app.
# Prints every include that reaches up or sideways and fails if there is one.
set -u
cd "$(dirname "$0")/.."
declare -A allowed=(
    [runtime]="runtime"
    [assets]="runtime assets"
    [core]="runtime assets core"
    [table]="runtime assets core table"
    [engine]="runtime assets core table engine"
    [screens]="runtime assets core screens"
    [theme]="runtime assets core theme"
    [game]="runtime assets core table engine screens theme game"
)
bad=0
for folder in "${!allowed[@]}"; do
    while IFS= read -r line; do
        file=${line%%:*}
        target=$(sed -n 's/.*#include "\([^/"]*\)\/.*/\1/p' <<<"$line")
        [ -z "$target" ] && continue
        case " ${allowed[$folder]} " in
            *" $target "*) ;;
            *)
                echo "$file includes $target/, above or beside its layer: $line"
                bad=1
                ;;
        esac
    done < <(grep -n '#include "' "$folder"/*.cpp "$folder"/*.hpp 2>/dev/null)
done
# The neutral runtime knows no backend.
if grep -n '#include "runtime/[a-z]*/' runtime/*.cpp runtime/*.hpp; then
    echo "the neutral runtime includes a backend folder"
    bad=1
fi
# No platform header in the game or the neutral runtime.
if grep -nE '#include <(SDL|emscripten|unistd|fcntl|windows|sys/)' \
    runtime/*.cpp runtime/*.hpp {assets,core,table,engine,screens,theme,game}/*.{cpp,hpp}; then
    echo "a platform header outside runtime/<backend>/ and app/"
    bad=1
fi
exit $bad
