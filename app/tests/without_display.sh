#!/bin/sh
# Runs the game as `make play` does on a machine without a display: it says so in one line,
# runs headless and exits 0; asking for a screenshot there is an error (exit 2).
game="$1"
data="$2"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
err=$("$game" --seconds 0.1 --data-dir "$data" 2>&1 >/dev/null) || { echo "exit $?: $err"; exit 1; }
lines=$(printf '%s\n' "$err" | grep -c '^comfort-station: no window')
[ "$lines" = 1 ] || { echo "expected one 'no window' line, got: $err"; exit 1; }
"$game" --screenshot "$data/x.png" --seconds 0.1 --data-dir "$data" 2>/dev/null
rc=$?
[ "$rc" = 2 ] || { echo "--screenshot without a display exited $rc"; exit 1; }
