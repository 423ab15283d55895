#!/bin/sh
# Remakes the README's pictures with the game's own --screenshot, in an X server of their own
# when there is no display: the first level after 45 s of the built-in player on seed 1, and at
# 35.7 s of the same game, a moment when the player has a customer selected.
# Usage: scripts/make-screenshots.sh [path/to/comfort-station]
set -eu
game="${1:-build/release/comfort-station}"
out="$(dirname "$0")/../docs/images"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
run() {
    if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}
mkdir -p "$out"
shoot() {
    SDL_AUDIODRIVER=dummy run "$game" --autoplay --seed 1 --seconds "$1" --window-size 540x960 \
        --data-dir "$data/$2" --screenshot "$out/$2.png" 2>/dev/null
    echo "wrote $out/$2.png"
}
shoot 45 level-in-play
shoot 35.7 selection-outline
