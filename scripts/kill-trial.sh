#!/usr/bin/env bash
# Kills the autoplay player (which saves after every purchase) with SIGKILL at random moments
# and checks that every save it leaves is a whole file: no save is empty or cut short, the game
# started again on the same folder loads its level without setting a save aside or logging an
# error, and no temporary survives that restart.
#
#   scripts/kill-trial.sh [TRIALS] [BINARY]     (defaults: 500, build/release/comfort-station)
set -euo pipefail
shopt -s nullglob

trials=${1:-500}
binary=${2:-build/release/comfort-station}
[ -x "$binary" ] || { echo "kill-trial: no game at $binary (run make build)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 with_saves=0 killed=0 mid_write=0

# What is wrong with the folder a killed game left, or nothing.
check_left() {
  local data=$1
  # An empty save would read as no save at all, and a level the game save does not name is not
  # read at the restart: both are looked at here.
  [ -z "$(find "$data" -maxdepth 1 -name '*.json' -empty)" ] || { echo "an empty save"; return; }
  local saves=("$data"/*.json)
  if [ ${#saves[@]} -gt 0 ] && command -v python3 >/dev/null; then
    python3 -c 'import json, sys; [json.load(open(f)) for f in sys.argv[1:]]' "${saves[@]}" 2>/dev/null \
      || { echo "a save that is not whole JSON"; return; }
  fi
  # A fifth of a second: long enough to load the level the game save names, and its save.
  local status=0
  "$binary" --headless --seconds 0.2 --data-dir "$data" >/dev/null 2>"$work/check.log" || status=$?
  [ "$status" -eq 0 ] || { echo "the restart exited $status"; return; }
  grep -q '^\[error\]' "$work/check.log" && { echo "the restart logged an error"; return; }
  grep -q '^\[info\] \(Load\|Create new\) .*_save$' "$work/check.log" || { echo "the restart loaded no level"; return; }
  ls "$data" | grep -q '\.corrupt' && { echo "a save was set aside"; return; }
  ls "$data" | grep -q '\.tmp-' && { echo "a temporary survived the restart"; return; }
  return 0
}

for trial in $(seq 1 "$trials"); do
  data="$work/data-$trial"
  mkdir "$data"
  "$binary" --headless --autoplay --seconds 100000 --seed "$trial" --data-dir "$data" \
    >/dev/null 2>"$work/run.log" &
  pid=$!
  # Anywhere from start-up to well into play: 10 ms to 1.5 s.
  ms=$((10 + RANDOM % 1490))
  sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
  wait "$pid" 2>/dev/null || true

  ls "$data"/*_save.json >/dev/null 2>&1 && with_saves=$((with_saves + 1))
  # A temporary left behind: the kill landed while a save was being written.
  ls "$data" | grep -q '\.tmp-' && mid_write=$((mid_write + 1))
  before=$(cd "$data" && for f in *; do cksum "$f"; done)
  problem=$(check_left "$data")
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "trial $trial (killed after ${ms} ms): $problem" >&2
    echo "$before" >&2
    sed -n '1,20p' "$work/check.log" >&2
    mkdir -p build/kill-trial-failures
    cp -r "$data" "build/kill-trial-failures/trial-$trial"
  fi
  rm -rf "$data"
done

echo "kill-trial: $trials trials, $killed killed while running, $with_saves left level saves," \
  "$mid_write killed while writing a save, $failures failed"
echo "$((trials - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
