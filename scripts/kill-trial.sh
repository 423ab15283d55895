#!/usr/bin/env bash
# Kills the autoplay player (which saves after every purchase) with SIGKILL at random moments
# and checks that every save it leaves is a whole file: the game started again on the same folder
# reads each one (no save set aside, no error line) and exits 0, and no temporary survives it.
#
#   scripts/kill-trial.sh [TRIALS] [BINARY]     (defaults: 500, build/release/comfort-station)
set -euo pipefail

trials=${1:-500}
binary=${2:-build/release/comfort-station}
[ -x "$binary" ] || { echo "kill-trial: no game at $binary (run make build)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 with_saves=0 killed=0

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
  before=$(cd "$data" && for f in *.json; do [ -f "$f" ] && cksum "$f"; done 2>/dev/null || true)
  status=0
  "$binary" --headless --seconds 0 --data-dir "$data" >/dev/null 2>"$work/check.log" || status=$?
  problem=""
  [ "$status" -eq 0 ] || problem="the restart exited $status"
  grep -q '^\[error\]' "$work/check.log" && problem="the restart logged an error"
  ls "$data" | grep -q '\.corrupt' && problem="a save was set aside"
  ls "$data" | grep -q '\.tmp-' && problem="a temporary survived the restart"
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "trial $trial (killed after ${ms} ms): $problem" >&2
    echo "$before" >&2
    sed -n '1,20p' "$work/check.log" >&2
    cp -r "$data" "kill-trial-failure-$trial"
  fi
  rm -rf "$data"
done

echo "kill-trial: $trials trials, $killed killed while running, $with_saves left level saves, $failures failed"
echo "$((trials - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
