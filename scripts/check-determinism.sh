#!/usr/bin/env bash
# The long determinism check: 1,000,000 steps of autoplay, twice in one process and in each of
# two processes, state hashes compared every 10,000 steps. Builds the release tree first.
#     scripts/check-determinism.sh [steps] [every] [seed]     (make determinism)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
steps=${1:-1000000}
every=${2:-10000}
seed=${3:-1}
build=$root/build/release
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCS_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target determinism-check >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Two processes at once, each playing the run twice and comparing within itself.
"$build/determinism-check" --steps "$steps" --every "$every" --seed "$seed" --out "$work/a.txt" 2>"$work/a.log" &
first=$!
"$build/determinism-check" --steps "$steps" --every "$every" --seed "$seed" --out "$work/b.txt" 2>"$work/b.log" &
second=$!
status=0
wait $first || { echo "check-determinism: the first process failed:"; grep -v '^\[info\]' "$work/a.log" | tail -5; status=1; }
wait $second || { echo "check-determinism: the second process failed:"; grep -v '^\[info\]' "$work/b.log" | tail -5; status=1; }
[ $status -eq 0 ] || exit 1
if ! cmp -s "$work/a.txt" "$work/b.txt"; then
    echo "check-determinism: the two processes part:"
    diff "$work/a.txt" "$work/b.txt" | head -4
    exit 1
fi
echo "check-determinism: $steps steps (seed $seed): both processes and both runs in each agree at all $(wc -l <"$work/a.txt") checkpoints; last $(tail -1 "$work/a.txt")"
