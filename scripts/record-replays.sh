#!/usr/bin/env bash
# Records the replays of tests/replays/ again, one for each line of tests/replays/recipes.txt, with
# the built-in autoplay player. Run it after a change that alters play on purpose, and commit the
# new replays with that change:
#     scripts/record-replays.sh [path/to/comfort-station]   (default: build/test/comfort-station)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/test/comfort-station}
[ -x "$game" ] || { echo "record-replays: no game at $game; build it first (make test)" >&2; exit 2; }

while read -r name level seed seconds; do
    [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
    data=$(mktemp -d)
    # Each run starts from a fresh data folder whose game save names the level.
    printf '{"currentLevelName": "%s"}\n' "$level" >"$data/gameSave.json"
    "$game" --headless --autoplay --seed "$seed" --seconds "$seconds" --data-dir "$data" \
        --content "$root/content" --record "$root/tests/replays/$name.json" --summary 2>/dev/null |
        sed "s/^/$name: /"
    rm -rf "$data"
done <"$root/tests/replays/recipes.txt"
